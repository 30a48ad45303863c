#!/usr/bin/env bash
# The project's shell scripts, checked by shellcheck: every *.sh file, and every file whose
# first line starts a shell, outside the build folders, node_modules and .git.
# Usage: shellcheck.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/checks/common.sh
. "$(dirname "$0")/common.sh"
need shellcheck shellcheck
cd "$1"
scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh$'; then
    scripts+=("$file")
  fi
done < <(find . \( -path './build*' -o -path ./node_modules -o -path ./.git \) -prune -o -type f -print0)
printf '%s\n' "${scripts[@]}"
# -x follows the files that a script sources, from the source folder.
shellcheck -x "${scripts[@]}"
