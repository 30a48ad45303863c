#!/usr/bin/env bash
# Counts with valgrind's callgrind the instructions of one whole run of arbminim,
# and those of its main alone (callgrind's inclusive count of main): the program's
# own work, which the target holds. The rest is process start, dynamic linking and
# exit, the same for any program linked the same way.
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
main_target=45000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  n = 19; print n, n * (n - 1) / 2
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) print i, j, (i * 37 + j * 101) % 97 + 1
}' >"$work/arbminim.txt"
echo 1 >"$work/start"

# In a session of its own, so that it has no terminal; valgrind adds only its own
# few variables to the empty environment.
valgrind=$(command -v valgrind)
(cd "$work" && setsid -w env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$program" <"$work/start" >"$work/stdout" 2>"$work/valgrind.log")
if ! grep -q '^arborele de cost minimal 0 ' "$work/stdout"; then
  echo "the run did not print a tree:" >&2
  cat "$work/stdout" >&2
  exit 1
fi
whole=$(awk '$1 == "totals:" { print $2 }' "$work/callgrind.out")
main=$(callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.out" |
  awk -v program="[$program]" '$0 ~ /[^ ]:main \[/ && $NF == program { gsub(",", "", $1); print $1 }')
if [ -z "$main" ]; then
  echo "no main in the profile of $program: it needs its symbols" >&2
  exit 1
fi
echo "whole run, 19 nodes: $whole instructions"
echo "main:                $main instructions (target: at most $main_target)"
echo "start, linking, end: $((whole - main)) instructions"

allocators=$(nm -D --undefined-only "$program" | awk '{ print $NF }' |
  grep -E '^(malloc|calloc|realloc|free|posix_memalign|aligned_alloc|_Znwm|_Znam|_ZdlPv|_ZdaPv)' || true)
if [ -n "$allocators" ]; then
  echo "heap: the program imports allocation functions: $allocators"
else
  echo "heap: the program imports no allocation function; the run's heap blocks are stdio's own"
fi
