#!/usr/bin/env bash
# Renders every DOT picture in doc/ to a PNG beside it, with Graphviz; drawn into
# doc/ itself, it also stamps them with the sums of what they are made from.
# Usage: doc/render.sh [output folder]   (default: doc/ itself)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
for dot_file in "$here"/*.dot; do
  dot -Tpng -Gdpi=110 "$dot_file" -o "$out/$(basename "${dot_file%.dot}").png"
done
if [ "$out" = "$here" ]; then
  "$here/picture-inputs.sh" graph >"$here/pictures-graph.sha256"
fi
