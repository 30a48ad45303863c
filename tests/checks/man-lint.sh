#!/usr/bin/env bash
# The manual page gives groff no warning of any kind.
# Usage: man-lint.sh MANUAL_PAGE
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need groff groff-base
lint=$(groff -man -ww -z "$1" 2>&1)
[ -z "$lint" ] || fail "$lint"
echo "$1: no warning"
