#!/usr/bin/env bash
# The files that a group of doc/'s pictures is made from, with their SHA-256 sums
# in sha256sum's format: "page" for the pictures of the web page, which its tests
# take, and "graph" for example.png, which doc/render.sh draws. Beside the pictures,
# doc/pictures-GROUP.sha256 holds what this printed when they were made.
# Usage: doc/picture-inputs.sh page|graph
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
page) inputs=(web/*.html web/*.css web/*.js web/*/*.js web/*.mjs) ;;
graph) inputs=(doc/example.dot doc/render.sh) ;;
*)
  echo "usage: doc/picture-inputs.sh page|graph" >&2
  exit 2
  ;;
esac
sha256sum "${inputs[@]}"
