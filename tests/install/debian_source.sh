#!/bin/sh
# The source package as a distribution takes it: the tree without debian/ as the upstream
# tarball, dpkg-source builds the source package from it, lintian finds no error or warning in
# it (its notes, I:, may remain), and debian_check.py finds its files in step with the rest of
# the tree. Cheap enough for every test run; the full build is deb_clean_root.sh's.
# usage: debian_source.sh SOURCE_DIR WORK
set -eu
src=$1 work=$2
here=$(dirname "$0")
. "$here/source_tree.sh"
rm -rf "$work" && mkdir -p "$work"
version=$(upstream_version "$src")
tree="$work/quorna-$version"
source_tree "$src" "$tree"

(cd "$work" && tar --exclude="quorna-$version/debian" -czf "quorna_$version.orig.tar.gz" \
    "quorna-$version")
(cd "$work" && dpkg-source -b "quorna-$version" >dpkg-source.log 2>&1) ||
    { cat "$work/dpkg-source.log" >&2; exit 1; }
dsc=$(ls "$work"/quorna_*.dsc)
lintian --fail-on error,warning --tag-display-limit 0 "$dsc" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; exit 1; }
python3 "$here/debian_check.py" "$tree"
