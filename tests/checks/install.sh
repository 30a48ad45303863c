#!/usr/bin/env bash
# A plain install into a scratch prefix writes exactly the program, the manual
# page, the licence, the changelog and the examples; the README's removal by
# install_manifest.txt then leaves no file behind.
# Usage: install.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
cmake=$1 build=$2 source=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# Each installed file, beside the source it must be a copy of (none for the program).
expected=("bin/arbminim -" "share/man/man1/arbminim.1 man/arbminim.1"
  "share/doc/arbminim/LICENSE LICENSE" "share/doc/arbminim/CHANGELOG.md CHANGELOG.md")
for example in "$source"/examples/*.txt; do
  expected+=("share/doc/arbminim/examples/${example##*/} examples/${example##*/}")
done
wanted=$(printf '%s\n' "${expected[@]%% *}" | sort)
found=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
[ "$found" = "$wanted" ] || fail "the install wrote:" "$found" "and should have written:" "$wanted"
test -x "$prefix/bin/arbminim" || fail "bin/arbminim is not executable"
for pair in "${expected[@]}"; do
  installed=${pair%% *} original=${pair#* }
  [ "$original" = - ] || cmp -s "$prefix/$installed" "$source/$original" || fail "$installed differs from $original"
done
printf 'installed:\n%s\n' "$found"

xargs -d '\n' rm -- <"$build/install_manifest.txt"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "left after the removal by install_manifest.txt:" "$left"
echo "the removal by install_manifest.txt left no file"
