#!/usr/bin/env bash
# Copies the README's pictures of the page from the screenshots the page tests
# took into SCREENSHOTS, and stamps them with the sums of what they are made from.
# The web build's target readme_pictures runs the tests and then this.
# Usage: doc/take-page-pictures.sh SCREENSHOTS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shots=$1
# README's name, then the screenshot's.
pictures=(
  "web.png example.png"
  "web-steps.png web-steps.png"
)
for pair in "${pictures[@]}"; do
  read -r name shot <<<"$pair"
  [ -s "$shots/$shot" ] || {
    echo "the page tests took no $shot in $shots" >&2
    exit 1
  }
  cp "$shots/$shot" "$here/$name"
  echo "doc/$name from $shot"
done
"$here/picture-inputs.sh" page >"$here/pictures-page.sha256"
