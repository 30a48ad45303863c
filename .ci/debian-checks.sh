#!/usr/bin/env bash
# The Debian package's checks, as CI runs them on a Debian 12 machine: the source and
# amd64 packages built from an orig tarball of the committed tree, lintian over them,
# hardening-check on the program, a second build for reproducibility, the arm64
# cross build run under qemu-user, a build in a clean chroot with sbuild, and the
# autopkgtest in a clean chroot. Needs root and the packages .ci/run installs.
# Everything it builds goes into build-debian/. On the host it changes one thing:
# where root has no subordinate ids, it adds root:100000:65536 to /etc/subuid and
# /etc/subgid, which the chroot's unshare mode needs; it checks at the end that no
# package was installed or removed.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
work=$top/build-debian
rm -rf "$work"
mkdir -p "$work"

step() { printf '\n== debian: %s\n' "$*"; }
fail() {
  echo "$*" >&2
  exit 1
}
# Runs a command with its output in a log, shown only when it fails.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 80 "$log" >&2
    fail "failed: $* (whole log: $log)"
  }
}
started=$SECONDS
# The packages the machine has, to check at the end that the checks installed none.
installed_before=$(dpkg-query -W -f '${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n')

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
source_name=$(dpkg-parsechangelog -S Source)
jobs=$(nproc)
export DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
# The results of the example graph from node 1, with the output piped (no echo of the 1).
expected=$'ok\nnodul de inceput costul este 4\narborele de cost minimal 0 3 1 2 '

step "orig tarball"
# Of the last commit: what is not committed is not checked.
tree=HEAD
[ -z "$(git status --porcelain --untracked-files=no)" ] || echo "uncommitted changes are left out of these checks"
orig=$work/${source_name}_$upstream.orig.tar.gz
git archive --prefix="$source_name-$upstream/" -o "$orig" "$tree" -- . ':(exclude)debian' ':(exclude).ci'
echo "$orig from $(git rev-parse --short "$tree")"

# Unpacks the sources with debian/ into FOLDER/<source>-<upstream>, beside a link to the orig tarball.
unpack() {
  local folder=$1
  mkdir -p "$folder"
  ln -s "$orig" "$folder/"
  tar -xzf "$orig" -C "$folder"
  git archive "$tree" debian | tar -x -C "$folder/$source_name-$upstream"
}

step "amd64: source and binary packages (dpkg-buildpackage -us -uc), tests included"
unpack "$work/first"
(cd "$work/first/$source_name-$upstream" && logged "$work/first.log" dpkg-buildpackage -us -uc)
grep -E 'tests passed, [0-9]+ tests failed out of' "$work/first.log" || fail "no ctest summary in $work/first.log"
changes=$(ls "$work"/first/*_amd64.changes)

# Runs lintian --pedantic -I -E on a .changes and fails on any tag but those allowed.
# What only a public release can mend is shown but allowed: the bug that an initial
# upload closes, a watch file, a home page and upstream metadata need a published
# project. The Maintainer's placeholder address (bogus-mail-host in the control file
# and in each changelog entry) stays until a packager puts in a real one.
lint() {
  local allowed report unexpected
  allowed='initial-upload-closes-no-bugs|debian-watch-file-is-missing|no-homepage-field|upstream-metadata-file-is-missing'
  report=$(lintian --pedantic -I -E --fail-on none --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
    "$1" 2> >(grep -v '^running with root privileges' >&2))
  [ -z "$report" ] || printf '%s\n' "$report"
  unexpected=$(grep -v -E "^[A-Z]: [^:]+: ($allowed)( |\$)" <<<"$report" | grep . || true)
  [ -z "$unexpected" ] || fail "lintian found more than a public release mends: $unexpected"
  echo "lintian: nothing but what a public release mends in ${1##*/}"
}

step "lintian --pedantic -I -E"
lint "$changes"

step "hardening-check"
# Control-flow protection is not among Debian 12's hardening flags.
deb=$work/first/${source_name}_${version}_amd64.deb
dpkg-deb -x "$deb" "$work/first/unpacked"
hardening-check --nocfprotection "$work/first/unpacked/usr/bin/arbminim"

step "reproducible: a second build at another path, with another time zone and umask"
# Earlier build folders in the tree as well, which dpkg-source leaves out.
second=$work/second/somewhere/else
(
  umask 0002
  unpack "$second"
  for folder in build-old obj-old node_modules; do
    mkdir "$second/$source_name-$upstream/$folder"
    echo left over >"$second/$source_name-$upstream/$folder/file"
  done
  cd "$second/$source_name-$upstream"
  TZ=Pacific/Kiritimati logged "$work/second.log" dpkg-buildpackage -us -uc
)
same=yes
for first_deb in "$work"/first/*.deb; do
  name=${first_deb##*/}
  sha256sum "$first_deb" "$second/$name" | sed "s|$work/||"
  cmp -s "$first_deb" "$second/$name" || same=no
done
[ "$same" = yes ] || fail "the two builds gave different .deb files"
echo "reproducible: the .deb files of both builds are identical"

step "arm64: cross build (dpkg-buildpackage -aarm64 -Pcross,nocheck), run under qemu-user"
unpack "$work/arm64"
(cd "$work/arm64/$source_name-$upstream" && logged "$work/arm64.log" dpkg-buildpackage -aarm64 -Pcross,nocheck -us -uc -b)
arm64_deb=$work/arm64/${source_name}_${version}_arm64.deb
dpkg-deb -I "$arm64_deb" | grep -E '^ (Package|Version|Architecture|Depends):'
lint "$(ls "$work"/arm64/*_arm64.changes)"
dpkg-deb -x "$arm64_deb" "$work/arm64/unpacked"
file "$work/arm64/unpacked/usr/bin/arbminim"
# objdump cannot read arm64 code, which only the stack clash line, not checked, needs.
hardening-check --nocfprotection "$work/arm64/unpacked/usr/bin/arbminim" 2> >(grep -v "can't disassemble" >&2)
# Debian's arm64 C library, which the package depends on, through multiarch.
output=$(cd examples && printf '1\n' | qemu-aarch64 "$work/arm64/unpacked/usr/bin/arbminim")
printf '%s\n' "$output"
[ "$output" = "$expected" ] || fail "the arm64 program gave other results than the example's"
echo "arm64: the example's results under qemu-aarch64"

step "a clean Debian 12 chroot (mmdebstrap), from apt's own Debian mirror"
# Unshare mode maps root to a range of subordinate ids, which a fresh machine lacks.
for file in /etc/subuid /etc/subgid; do
  if ! grep -q '^root:' "$file"; then
    echo "root:100000:65536" >>"$file"
    echo "added root:100000:65536 to $file"
  fi
done
# The mirror this machine's apt takes Debian's packages from.
# shellcheck disable=SC2016 # $(REPO_URI) is apt's own field name, not the shell's.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 'Label: Debian' | head -n 1)
[ -n "$mirror" ] || fail "apt knows no Debian mirror (apt-get update first)"
chroot_tarball=$work/bookworm-amd64.tar
logged "$work/mmdebstrap.log" mmdebstrap --mode=unshare --variant=buildd bookworm "$chroot_tarball" \
  "deb $mirror bookworm main"
echo "$chroot_tarball from $mirror"

step "sbuild in unshare mode: the Build-Depends are complete"
dsc=$(ls "$work"/first/*.dsc)
mkdir "$work/sbuild"
(cd "$work/sbuild" && logged "$work/sbuild.log" sbuild --chroot-mode=unshare --chroot="$chroot_tarball" \
  --dist=bookworm --arch=amd64 --jobs="$jobs" --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
  --no-apt-upgrade --no-apt-distupgrade --nolog "$dsc")
grep -E '^Status: |tests passed, [0-9]+ tests failed out of' "$work/sbuild.log"
grep -q '^Status: successful' "$work/sbuild.log" || fail "sbuild did not succeed (log: $work/sbuild.log)"

step "autopkgtest in a clean chroot (unshare)"
logged "$work/autopkgtest.log" autopkgtest --setup-commands='apt-get update' "$changes" -- \
  unshare --release bookworm --arch amd64 --tarball "$chroot_tarball"
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$work/autopkgtest.log"
installed_after=$(dpkg-query -W -f '${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n')
[ "$installed_before" = "$installed_after" ] ||
  fail "the package set changed: $(diff <(echo "$installed_before") <(echo "$installed_after"))"
echo "the machine has the packages it had before the checks"

echo "debian: all checks passed in $((SECONDS - started)) s"
