#!/usr/bin/env bash
# Counts the instructions of one whole run of arbminim with valgrind's callgrind,
# beside those of an empty C++ program (int main() {}) built with the same flags.
# The run: a 19-node complete graph, no terminal, the start node on standard input.
# It also shows that the program itself imports no allocation function, so every
# heap block of the run belongs to the C library's stdio.
#
# Usage: bench/process_cost.sh [path/to/arbminim]   (default: build/arbminim)
# CXX and CXXFLAGS choose the compiler and flags for the empty program; the
# defaults match the Release build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../build/arbminim}")
cxx=${CXX:-c++}
read -r -a flags <<<"${CXXFLAGS:--O3 -DNDEBUG -std=c++20}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  n = 19; print n, n * (n - 1) / 2
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) print i, j, (i * 37 + j * 101) % 97 + 1
}' >"$work/arbminim.txt"
echo 1 >"$work/start"
echo 'int main() {}' >"$work/empty.cpp"
"$cxx" "${flags[@]}" "$work/empty.cpp" -o "$work/empty"

# Prints the total instruction count of one run of the given command, made in a
# session of its own so that it has no terminal.
instructions() {
  (cd "$work" && setsid -w valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" \
    <"$work/start" >"$work/stdout" 2>"$work/valgrind.log")
  awk '$1 == "totals:" { print $2 }' "$work/callgrind.out"
}

empty=$(instructions "$work/empty")
run=$(instructions "$program")
if ! grep -q '^arborele de cost minimal 0 ' "$work/stdout"; then
  echo "the run did not print a tree:" >&2
  cat "$work/stdout" >&2
  exit 1
fi
echo "empty C++ program:  $empty instructions"
echo "arbminim, 19 nodes: $run instructions"
awk -v run="$run" -v empty="$empty" 'BEGIN { printf "ratio:              %.2f (target: at most 1.40)\n", run / empty }'

allocators=$(nm -D --undefined-only "$program" | awk '{ print $NF }' |
  grep -E '^(malloc|calloc|realloc|free|posix_memalign|aligned_alloc|_Znwm|_Znam|_ZdlPv|_ZdaPv)' || true)
if [ -n "$allocators" ]; then
  echo "heap: the program imports allocation functions: $allocators"
else
  echo "heap: the program imports no allocation function; the run's heap blocks are stdio's own"
fi
