# shellcheck shell=bash
# Sourced by the checks: a failure says what failed, and a tool that is missing
# names the Debian package that has it.
fail() {
  printf '%s\n' "$@" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null 2>&1 || fail "$1 is missing: install the package $2"
}
