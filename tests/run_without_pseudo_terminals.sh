#!/usr/bin/env bash
# Runs the test workflow's tests, built already, as on a build machine where no
# pseudo-terminal can be had: in a private PID and mount namespace with a tmpfs
# over /dev/pts, beside a bystander process in that namespace. Fails unless the
# bystander is still alive and running at the end (no test signalled every process
# it may), every terminal test was skipped, and the run passed. Needs root, for unshare.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
  exec unshare --pid --fork --mount-proc --mount "$0" --inside
fi

# unshare makes the mounts private, so the tmpfs hides /dev/pts in here only.
mount -t tmpfs -o mode=755 tmpfs /dev/pts
sleep infinity &
bystander=$!
log=$(mktemp)
trap 'kill "$bystander" 2>/dev/null; rm -f "$log"' EXIT

status=0
ctest --preset test >"$log" 2>&1 || status=$?
grep -E "tests passed|tests failed" "$log" || true

# The third field of /proc/PID/stat is the state: T when stopped, Z when ended.
state=$(cut -d ' ' -f 3 "/proc/$bystander/stat" 2>/dev/null || echo gone)
echo "bystander (pid $bystander): state $state"
case "$state" in
  S | R) ;;
  *)
    echo "the tests stopped or ended a process that was not theirs" >&2
    exit 1
    ;;
esac

terminal_tests=$(ctest --preset test -N -R '^Terminal[./]' | sed -n 's/^Total Tests: //p')
skipped=$(grep -cE '^[[:space:]]*[0-9]+ - Terminal[./].* \(Skipped\)$' "$log" || true)
echo "terminal tests skipped: $skipped of $terminal_tests"
if ((terminal_tests == 0 || skipped != terminal_tests)); then
  grep -E 'Terminal[./]' "$log" | grep -v '(Skipped)' | head -n 20 >&2 || true
  echo "with no pseudo-terminal, every terminal test must be skipped" >&2
  exit 1
fi
if ((status != 0)); then
  cat "$log" >&2
  echo "the tests failed with no pseudo-terminal to be had" >&2
  exit 1
fi
echo "passed with no pseudo-terminal: $skipped terminal tests skipped, the bystander untouched"
