#!/bin/sh
# Writes CHANGELOG.md as a gzipped changelog in Debian's format, the one dpkg and
# lintian read in /usr/share/doc/<package>/changelog.gz.
# Usage: debian-changelog.sh CHANGELOG.md "Name <address>" changelog.gz
# Each "## <version> (<yyyy-mm-dd>)" heading starts an entry; each "- " line starts
# an item, and lines indented by two blanks go on with it.
set -eu
awk -v maintainer="$2" '
  function end_entry() {
    if (version != "") printf "\n -- %s  %s\n", maintainer, date
  }
  /^## / {
    end_entry()
    if (version != "") print ""
    version = $2
    day = $3
    gsub(/[()]/, "", day)
    command = "date -u -R -d " day
    if ((command | getline date) <= 0) { print "no date in: " $0 > "/dev/stderr"; exit 1 }
    close(command)
    printf "arbminim (%s) unstable; urgency=medium\n\n", version
    next
  }
  version != "" && /^- / { print "  * " substr($0, 3); next }
  version != "" && /^  [^ ]/ { print "  " $0; next }
  END { end_entry() }
' "$1" | gzip -9n >"$3"
