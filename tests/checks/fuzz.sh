#!/usr/bin/env bash
# A bounded run of the libFuzzer target from its seed corpus. A fault fails, and
# the input that caused it stays in the folder named, for a rerun.
# Usage: fuzz.sh FUZZER SEED_CORPUS SECONDS MAX_LEN
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
fuzzer=$1 seeds=$2 seconds=$3 max_len=$4
found=$(mktemp -d)
if ! "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$found/" \
  "$found" "$seeds" >"$found/fuzz.log" 2>&1; then
  cat "$found/fuzz.log" >&2
  fail "the fuzzer found a fault; its input and log are in $found"
fi
grep -E '^(Done|stat::)' "$found/fuzz.log"
rm -rf "$found"
