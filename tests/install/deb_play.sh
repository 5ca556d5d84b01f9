#!/bin/sh
# The .deb CPack makes: its dependencies are Debian's runtime packages, lintian finds nothing to
# warn about, and unpacked into a throw-away root the game in it plays a level.
# usage: deb_play.sh CPACK BUILD_DIR LEVELS WORK
set -eu
cpack=$1 build=$2 levels=$3 work=$4
here=$(dirname "$0")
. "$here/play_installed.sh"
rm -rf "$work" && mkdir -p "$work"
(cd "$build" && "$cpack" -G DEB -B "$work/pkg" >"$work/cpack.log") ||
    { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/pkg/quorna_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-dejavu-core libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 \
    libsdl2-mixer-2.0-0 libzip4 libcurl4 libfontconfig1; do
    case ", $depends," in
    *", $needed "* | *", $needed,"*) ;;
    *) echo "the package does not depend on $needed: $depends" >&2; exit 1 ;;
    esac
done
case "$depends" in *-dev*) echo "a -dev package among the dependencies: $depends" >&2; exit 1 ;; esac

# Lintian as Debian runs it; only its notes (I:) may remain, each one said why in the README.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
[ ! -e "$work/root/usr/bin" ] || { echo "the package has /usr/bin beside /usr/games" >&2; exit 1; }
play_installed "$work/root/usr/games/quorna" "$work/root/usr/games/quorna-save" "$levels" "$work" \
    "$work/root/usr/share/quorna"
