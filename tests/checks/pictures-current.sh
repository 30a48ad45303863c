#!/usr/bin/env bash
# Fails when a picture of doc/ is older than what it is made from: when the sums
# that doc/picture-inputs.sh prints differ from the stamp beside the pictures.
# Usage: pictures-current.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
top=$1
status=0
for group in page graph; do
  stamp=$top/doc/pictures-$group.sha256
  if changes=$(diff "$stamp" <("$top/doc/picture-inputs.sh" "$group")); then
    echo "the $group pictures are current"
  else
    printf 'the %s pictures are older than what they are made from:\n%s\n' "$group" "$changes"
    status=1
  fi
done
((status == 0)) || fail "make them again: cmake --build build-web --target readme_pictures (the page's), doc/render.sh (the graph's)"
