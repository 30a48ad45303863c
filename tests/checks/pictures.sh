#!/usr/bin/env bash
# doc/render.sh draws every picture of doc/, here into a scratch folder.
# Usage: pictures.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need dot graphviz
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1/doc/render.sh" "$out"
for dot_file in "$1"/doc/*.dot; do
  picture="$out/$(basename "${dot_file%.dot}").png"
  [ -s "$picture" ] || fail "doc/render.sh drew nothing for $dot_file"
  printf '%8d  %s\n' "$(wc -c <"$picture")" "${picture##*/}"
done
