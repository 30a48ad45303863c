#!/usr/bin/env bash
# Runs the tests of the test presets named (by default test, windows and web), each
# built already, three times over with one busy process per core (nproc), as on a
# loaded build machine, each run with as many tests at once as there are cores;
# fails unless every run passes. It ends only the busy processes it started, by
# their pids, on every way out.
set -euo pipefail
cd "$(dirname "$0")/.."

busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do
    if ((pid > 0)); then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  busy=()
}
log=$(mktemp)
trap 'stop_busy; rm -f "$log"' EXIT
# The EXIT trap runs on these too, once the shell exits.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

presets=("$@")
((${#presets[@]} > 0)) || presets=(test windows web)
cores=$(nproc)
for ((i = 0; i < cores; i++)); do
  sh -c 'while :; do :; done' &
  busy+=("$!")
done
echo "$cores busy processes: ${busy[*]}"

for run in 1 2 3; do
  for preset in "${presets[@]}"; do
    started=$SECONDS
    if ! ctest --preset "$preset" -j "$cores" >"$log" 2>&1; then
      cat "$log" >&2
      echo "under load, run $run of the $preset tests failed" >&2
      exit 1
    fi
    echo "under load, run $run, $preset: $(grep -E 'tests passed' "$log"), $((SECONDS - started)) s"
  done
done
