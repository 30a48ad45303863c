#!/usr/bin/env bash
# The Windows .zip: a stripped arbminim.exe, and texts with the CR LF line ends
# that Notepad shows right.
# Usage: windows-zip.sh PACKAGE_DIR OBJDUMP
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need unzip unzip
objdump=$2
unzipped=$(mktemp -d)
trap 'rm -rf "$unzipped"' EXIT
unzip -q "$1"/*.zip -d "$unzipped"
"$objdump" -t "$unzipped"/*/arbminim.exe | grep -q '^no symbols$' || fail "arbminim.exe is not stripped"
for file in README.txt LICENSE.txt; do
  awk '!/\r$/ { bare++ } END { exit bare > 0 }' "$unzipped"/*/"$file" || fail "$file has lines without CR LF"
done
echo "arbminim.exe is stripped; README.txt and LICENSE.txt end each line with CR LF"
