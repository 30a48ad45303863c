#!/usr/bin/env bash
# What one whole run of arbminim costs, in three figures, each with its target:
# - the wall time of a whole run against that of an empty process, in pairs (below);
# - the loader's instructions a byte on a file of 100,000 records with costs of up
#   to a million: callgrind's inclusive count of load_graph (opening, reading and
#   closing the file) over the file's size;
# - and, as a guard against a slip rather than a target, the instructions of main
#   alone (callgrind's inclusive count of main), the program's own work; the rest of
#   a run is process start, dynamic linking and exit, the same for any program
#   linked the same way.
# The run: a 19-node complete graph, no terminal, the start node on standard input,
# and an empty environment, since the C library's start reads every environment
# variable and the whole run would otherwise count the caller's environment too.
# It also shows that the program itself imports no allocation function, so every
# heap block of the run belongs to the C library's stdio.
#
# Usage: bench/process_cost.sh [path/to/arbminim]   (default: build/arbminim; a
# program with its symbols, as the build leaves it, not the stripped one installed)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/arbminim}")
main_guard=90000
byte_target=40
wall_target=1.12
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  n = 19; print n, n * (n - 1) / 2
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) print i, j, (i * 37 + j * 101) % 97 + 1
}' >"$work/arbminim.txt"
echo 1 >"$work/start"

# Runs the program on the graph file $1 under callgrind into $work/callgrind.out.
# In a session of its own, so that it has no terminal; valgrind adds only its own
# few variables to the empty environment.
valgrind=$(command -v valgrind)
count_run() {
  cp "$1" "$work/run/arbminim.txt"
  (cd "$work/run" && setsid -w env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$program" <"$work/start" >"$work/stdout" 2>"$work/valgrind.log")
  if ! grep -q '^arborele de cost minimal 0 ' "$work/stdout"; then
    echo "the run did not print a tree:" >&2
    cat "$work/stdout" >&2
    exit 1
  fi
}

# The inclusive count of function $1 of the program in the last run.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.out" |
    awk -v name="$1" -v program="[$program]" 'index($0, ":" name " [") && $NF == program { gsub(",", "", $1); print $1 }'
}

mkdir "$work/run"
count_run "$work/arbminim.txt"
whole=$(awk '$1 == "totals:" { print $2 }' "$work/callgrind.out")
main=$(inclusive main)
if [ -z "$main" ]; then
  echo "no main in the profile of $program: it needs its symbols" >&2
  exit 1
fi
echo "whole run, 19 nodes: $whole instructions"
echo "main:                $main instructions (guard: under $main_guard)"
echo "start, linking, end: $((whole - main)) instructions"

# Nodes and costs vary from record to record; the costs run from 0 to 1,000,000.
awk 'BEGIN {
  n = 19; m = 100000; print n, m
  for (k = 1; k <= m; k++) print k % n + 1, int(k / n) % n + 1, (k * 104729) % 1000001
}' >"$work/large.txt"
bytes=$(wc -c <"$work/large.txt")
count_run "$work/large.txt"
loader=$(inclusive 'load_graph()')
echo "loader, 100,000 records ($bytes bytes): $loader instructions," \
  "$(awk -v i="$loader" -v b="$bytes" 'BEGIN { printf "%.1f", i / b }') a byte (target: at most $byte_target)"

# Paired wall time: a whole run of the 19-node graph against an empty process, a
# C program whose main only returns, linked the same way. Each pair runs both back
# to back, in turns of order, so that both see the same load of a shared machine;
# the figure is the median of the pairs' ratios. Both start from bash in a session
# of their own with an empty environment, as above; bash's fork and exec are part
# of both times.
printf 'int main(void) { return 0; }\n' >"$work/empty.c"
"${CC:-cc}" -O2 -fPIE -pie -Wl,-z,relro,-z,now "$work/empty.c" -o "$work/empty"
cp "$work/arbminim.txt" "$work/run/arbminim.txt"
cat >"$work/pairs.sh" <<'PAIRS'
# Prints, in microseconds, the times of one run of $1 (the empty process) and one
# of $2 (the program, in the current folder, its start node from $3), $4 times.
empty=$1 program=$2 start_file=$3
elapsed() {
  local start=${EPOCHREALTIME/./}
  "$1" <"$start_file" >/dev/null
  took=$((${EPOCHREALTIME/./} - start))
}
for ((pair = 0; pair < $4; pair++)); do
  if ((pair % 2 == 0)); then
    elapsed "$empty" && e=$took && elapsed "$program" && p=$took
  else
    elapsed "$program" && p=$took && elapsed "$empty" && e=$took
  fi
  echo "$e $p"
done
PAIRS
pairs=400
(cd "$work/run" && setsid -w env -i "$(command -v bash)" "$work/pairs.sh" "$work/empty" "$program" "$work/start" \
  "$pairs" >"$work/pairs")
awk -v target="$wall_target" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { n++; e[n] = $1; p[n] = $2; r[n] = $2 / $1 }
  END {
    printf "wall time, %d pairs: empty process %d us, whole run %d us (medians); run / empty %.3f (median of the pairs; target: at most %s)\n",
      n, median(e, n), median(p, n), median(r, n), target
  }' "$work/pairs"

allocators=$(nm -D --undefined-only "$program" | awk '{ print $NF }' |
  grep -E '^(malloc|calloc|realloc|free|posix_memalign|aligned_alloc|_Znwm|_Znam|_ZdlPv|_ZdaPv)' || true)
if [ -n "$allocators" ]; then
  echo "heap: the program imports allocation functions: $allocators"
else
  echo "heap: the program imports no allocation function; the run's heap blocks are stdio's own"
fi
