#!/bin/sh
# The Debian packages as a distribution builds and a player installs them. A minimal bookworm
# root is made with debootstrap (from the archive this machine's apt uses); in one copy of it
# only build-essential and the Build-Depends are installed and `dpkg-buildpackage -us -uc -b`
# builds the tree as a fresh clone has it, tests included; lintian finds no error or warning in
# the packages; in a second, untouched copy apt installs them (their dependencies come from the
# archive, as a player's apt would fetch them) and the installed game plays the first level
# headless by script (debian/tests/play-first-level). Needs root, the network and some ten
# minutes, so it runs only when asked (cmake -DQUORNA_DEB_CLEAN_ROOT=ON, or by hand; QUORNA_JOBS
# sets the build's jobs).
# usage: deb_clean_root.sh SOURCE_DIR [SUITE]
set -eu
src=$1 suite=${2:-bookworm}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/source_tree.sh"
[ "$(id -u)" -eq 0 ] || { echo "deb_clean_root: needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in debootstrap lintian; do
    command -v $tool >/dev/null 2>&1 ||
        { echo "deb_clean_root: needs $tool: scripts/deps.sh clean-root" >&2; exit 2; }
done
work=$(mktemp -d)
mounted=""
finish() {
    # Never remove a root while the machine's /proc is mounted in it.
    for root in $mounted; do
        if ! umount "$root/proc"; then
            echo "deb_clean_root: $root/proc is still mounted; $work is left" >&2
            return
        fi
    done
    rm -rf "$work"
}
trap finish EXIT
fail() {
    for f in "$@"; do [ -s "$work/$f" ] && { echo "--- $f" >&2; tail -n 40 "$work/$f" >&2; }; done
    exit 1
}
in_root() {
    root=$1
    shift
    chroot "$root" env DEBIAN_FRONTEND=noninteractive HOME=/tmp/home LC_ALL=C.UTF-8 "$@"
}
mount_proc() {
    mount -t proc proc "$1/proc" && mounted="$mounted $1"
}

# The archive this machine's apt already uses; debootstrap's own default when none is named.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -v security | head -n1 || true)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)*\([^ ]*\) .*/\2/p' \
    /etc/apt/sources.list 2>/dev/null | grep -v security | head -n1 || true)
echo "deb_clean_root: making a minimal $suite root"
debootstrap --variant=minbase "$suite" "$work/base" $mirror >"$work/debootstrap.log" 2>&1 ||
    fail debootstrap.log
cp -a "$work/base" "$work/build"
mv "$work/base" "$work/play"

version=$(upstream_version "$src")
source_tree "$src" "$work/build/src/quorna-$version"
mount_proc "$work/build"
echo "deb_clean_root: installing build-essential and the Build-Depends"
in_root "$work/build" apt-get install -y --no-install-recommends build-essential \
    >"$work/build-deps.log" 2>&1 || fail build-deps.log
in_root "$work/build" apt-get build-dep -y --no-install-recommends "/src/quorna-$version" \
    >>"$work/build-deps.log" 2>&1 || fail build-deps.log
echo "deb_clean_root: dpkg-buildpackage -us -uc -b"
in_root "$work/build" sh -c "cd /src/quorna-$version &&
    DEB_BUILD_OPTIONS=parallel=${QUORNA_JOBS:-$(nproc)} dpkg-buildpackage -us -uc -b" \
    >"$work/dpkg-buildpackage.log" 2>&1 || fail dpkg-buildpackage.log
grep -E '^[0-9]+% tests passed' "$work/dpkg-buildpackage.log" | sed 's/^/deb_clean_root: /'
changes=$(ls "$work"/build/src/quorna_*.changes)
# Lintian as Debian runs it; only its notes (I:) may remain, each one said why in the README.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$changes" \
    >"$work/lintian.log" 2>&1 || fail lintian.log

mkdir -p "$work/play/tmp/debs"
for p in quorna quorna-data quorna-tools; do
    cp "$work"/build/src/${p}_*.deb "$work/play/tmp/debs/"
done
mount_proc "$work/play"
before=$(chroot "$work/play" dpkg-query -W -f='.\n' | wc -l)
echo "deb_clean_root: installing $(cd "$work/play/tmp/debs" && echo *.deb) with apt"
in_root "$work/play" sh -c 'apt-get install -y --no-install-recommends /tmp/debs/*.deb' \
    >"$work/apt.log" 2>&1 || fail apt.log
after=$(chroot "$work/play" dpkg-query -W -f='.\n' | wc -l)

# The packages' own test (debian/tests) in the root they were installed in, as autopkgtest runs
# it: from the source tree, with the test's own dependency added.
in_root "$work/play" apt-get install -y --no-install-recommends python3 >>"$work/apt.log" 2>&1 ||
    fail apt.log
source_tree "$src" "$work/play/src/quorna-$version"
in_root "$work/play" sh -c "cd /src/quorna-$version && sh debian/tests/play-first-level" \
    >"$work/autopkgtest.log" 2>&1 || fail autopkgtest.log
grep -v 'root privileges' "$work/lintian.log" | sed 's/^/deb_clean_root: lintian: /' || true
echo "deb_clean_root: built, installed with $((after - before)) packages from the archive, played level 1"
