#!/usr/bin/env bash
# The web page's size budgets, in bytes after gzip -9, each file's and summed: the
# whole site, and arbminim's own part of it (all but xterm.js and its style sheet).
# Usage: web-size.sh SITE_DIR SITE_BUDGET OWN_BUDGET
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
site=$1 site_budget=$2 own_budget=$3
site_bytes=0 own_bytes=0
for file in "$site"/*; do
  size=$(gzip -9c "$file" | wc -c)
  printf '%8d  %s\n' "$size" "${file##*/}"
  site_bytes=$((site_bytes + size))
  case "${file##*/}" in
    xterm.js | xterm.css) ;;
    *) own_bytes=$((own_bytes + size)) ;;
  esac
done
echo "gzip -9: the site $site_bytes bytes (budget $site_budget), arbminim's own part $own_bytes bytes (budget $own_budget)"
((site_bytes <= site_budget)) || fail "the site is over its budget"
((own_bytes <= own_budget)) || fail "arbminim's own part of the site is over its budget"
