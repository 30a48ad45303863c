#!/usr/bin/env bash
# Renders every DOT picture in doc/ to a PNG beside it, with Graphviz.
# Usage: doc/render.sh [output folder]   (default: doc/ itself)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
for dot_file in "$here"/*.dot; do
  dot -Tpng -Gdpi=110 "$dot_file" -o "$out/$(basename "${dot_file%.dot}").png"
done
