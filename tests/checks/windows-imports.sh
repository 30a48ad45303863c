#!/usr/bin/env bash
# arbminim.exe needs nothing beyond what every Windows has: it imports only
# KERNEL32.dll and msvcrt.dll.
# Usage: windows-imports.sh OBJDUMP PROGRAM
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
dlls=$("$1" -p "$2" | awk '/DLL Name/ { print $3 }' | sort | tr '\n' ' ')
echo "arbminim.exe imports: $dlls"
[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || fail "arbminim.exe needs more than Windows itself has"
