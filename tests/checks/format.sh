#!/usr/bin/env bash
# Every C++ source of the project is as clang-format (.clang-format) writes it.
# Usage: format.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need clang-format clang-format
cd "$1"
shopt -s nullglob
clang-format --dry-run --Werror src/*.cpp src/*.hpp tests/*.cpp tests/*.hpp fuzz/*.cpp bench/*.cpp
