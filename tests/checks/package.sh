#!/usr/bin/env bash
# Packs a build with cpack into a folder of its own, emptied first, for the
# checks of what the package holds.
# Usage: package.sh CPACK BUILD_DIR OUT_DIR
set -euo pipefail
cpack=$1 build=$2 out=$3
rm -rf "$out"
"$cpack" --config "$build/CPackConfig.cmake" -B "$out"
