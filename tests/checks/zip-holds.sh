#!/usr/bin/env bash
# The one .zip in a folder holds each named file in its top folder.
# Usage: zip-holds.sh PACKAGE_DIR FILE...
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need unzip unzip
zips=("$1"/*.zip)
if [ ${#zips[@]} != 1 ] || [ ! -f "${zips[0]}" ]; then
  fail "$1 should hold one .zip, and holds: ${zips[*]}"
fi
shift
listing=$(unzip -Z1 "${zips[0]}")
for file in "$@"; do
  grep -qx "[^/]*/$file" <<<"$listing" || fail "${zips[0]##*/} lacks $file"
done
echo "${zips[0]##*/} holds $*"
