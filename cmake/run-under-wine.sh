#!/bin/sh
# Runs a Windows program under Wine, in a scratch Wine prefix of its own (made on
# first use) and with Wine's own messages kept out of the output.
# ARBMINIM_WINEPREFIX chooses the prefix; the default is one per user under /tmp.
set -eu
export WINEPREFIX="${ARBMINIM_WINEPREFIX:-/tmp/arbminim-wine-$(id -u)}"
export WINEDEBUG=-all
# Programs started side by side must not make the prefix twice.
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -d "$WINEPREFIX" ]; then
  wineboot --init >/dev/null 2>&1
fi
flock -u 9
exec 9>&-
exec wine "$@"
