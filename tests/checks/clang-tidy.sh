#!/usr/bin/env bash
# clang-tidy (.clang-tidy) on one source, with a build's compile commands; any
# finding fails, as the configuration makes every warning an error.
# Usage: clang-tidy.sh BUILD_DIR SOURCE [CLANG_TIDY_OPTION...]
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need clang-tidy clang-tidy
build=$1 source=$2
shift 2
grep -qF "\"file\": \"$source\"" "$build/compile_commands.json" || fail "$build does not compile $source"
clang-tidy -p "$build" --quiet "$@" "$source"
