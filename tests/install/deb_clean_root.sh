#!/bin/sh
# The .deb on a clean machine: a minimal Debian root made by debootstrap, the package installed
# there by apt (which fetches its dependencies from Debian's archive, as a player's apt would),
# and the game in it playing the first level headless by script. Needs root, the network and a
# few minutes, so it runs only when asked (cmake -DQUORNA_DEB_CLEAN_ROOT=ON, or by hand).
# usage: deb_clean_root.sh CPACK BUILD_DIR LEVELS [SUITE]
set -eu
cpack=$1 build=$2 levels=$3 suite=${4:-bookworm}
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "deb_clean_root: needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null 2>&1 ||
    { echo "deb_clean_root: needs debootstrap: scripts/deps.sh clean-root" >&2; exit 2; }
work=$(mktemp -d)
root=$work/root
proc=""
finish() {
    # Never remove the root while the machine's /proc is mounted in it.
    if [ -n "$proc" ] && ! umount "$root/proc"; then
        echo "deb_clean_root: $root/proc is still mounted; $work is left" >&2
        return
    fi
    rm -rf "$work"
}
trap finish EXIT
fail() {
    for f in "$@"; do [ -s "$work/$f" ] && { echo "--- $f" >&2; tail -n 30 "$work/$f" >&2; }; done
    exit 1
}

(cd "$build" && "$cpack" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || fail cpack.log
deb=$(ls "$work"/pkg/quorna_*.deb)

# The archive this machine's apt already uses; debootstrap's own default when none is named.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -v security | head -n1 || true)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)*\([^ ]*\) .*/\2/p' \
    /etc/apt/sources.list 2>/dev/null | grep -v security | head -n1 || true)
echo "deb_clean_root: making a minimal $suite root"
debootstrap --variant=minbase "$suite" "$root" $mirror >"$work/debootstrap.log" 2>&1 ||
    fail debootstrap.log
before=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)

cp "$deb" "$root/tmp/"
mount -t proc proc "$root/proc" && proc=1
echo "deb_clean_root: installing $(basename "$deb") with apt"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 || fail apt.log
after=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)

python3 "$here/level_script.py" "$levels" 0 >"$root/tmp/level.txt"
chroot "$root" env HOME=/tmp/home SDL_AUDIODRIVER=dummy /usr/games/quorna --headless \
    --data-dir /tmp/data --seed 1 --level 0 --script /tmp/level.txt 2>"$work/game.err" ||
    fail game.err
chroot "$root" /usr/games/quorna-save dump /tmp/data/save.atgame >"$work/save.json" ||
    fail game.err
python3 -c '
import json, sys
ended = json.load(open(sys.argv[1]))["progress_ended_levels"]
sys.exit(0 if ended[0] == 1 else "the save does not count level 1 as done: %s" % ended)' \
    "$work/save.json"
echo "deb_clean_root: installed with $((after - before)) packages from the archive and played level 1"
