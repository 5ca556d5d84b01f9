#!/bin/sh
# cmake --install into a fresh prefix: every file a desktop expects is there and valid, and the
# installed game plays a level without being told where its data is.
# usage: install_play.sh CMAKE BUILD_DIR WORK
set -eu
cmake=$1 build=$2 work=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work" && mkdir -p "$work"
prefix="$work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

id=org.quorna.Quorna
for f in bin/quorna bin/quorna-save bin/quorna-lint bin/quorna-scramble bin/quorna-pack \
    share/quorna/AssetBundles/manifest.json share/quorna/Sounds share/quorna/Ui \
    share/quorna/CREDITS.md share/doc/quorna/copyright \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man6/quorna.6.gz share/man/man1/quorna-save.1.gz share/man/man1/quorna-lint.1.gz \
    share/man/man1/quorna-scramble.1.gz share/man/man1/quorna-pack.1.gz; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
w, h = struct.unpack(">II", d[16:24])
sys.exit(0 if d[:8] == b"\x89PNG\r\n\x1a\n" and w == h == int(sys.argv[2]) else "bad icon " + sys.argv[1])' \
        "$png" "$size"
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; exit 1; }
# Coin packs are sold for real money and adverts are shown: the content rating says both.
for rating in 'money-purchasing">intense' 'money-advertising">moderate'; do
    grep -q "$rating" "$prefix/share/metainfo/$id.metainfo.xml" ||
        { echo "the content rating lacks $rating" >&2; exit 1; }
done
for page in "$prefix"/share/man/man*/*.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$work/man.err"
    [ ! -s "$work/man.err" ] || { echo "$page:" >&2; cat "$work/man.err" >&2; exit 1; }
done

# The packages' own test of the installed game, pointed at this install.
(cd "$top" && AUTOPKGTEST_TMP=$work QUORNA_GAME="$prefix/bin/quorna" \
    QUORNA_SAVE_TOOL="$prefix/bin/quorna-save" QUORNA_CONTENT="$prefix/share/quorna" \
    sh debian/tests/play-first-level >/dev/null)
