#!/usr/bin/env bash
# Cold start: the game from exec to its first whole frame in a real window, beside a plain SDL
# window (`plain_window --first-frame`, built with the benchmarks) doing the same, measured in
# turns (game, plain, game, plain, ...) so that a busy machine weighs on both alike. Under Xvfb
# (Mesa draws) with the dummy sound driver; the game's data folder has had its first run already
# (the save written), as a player's has. The game runs on the real clock with --first-frame: it
# quits once its first screen is on the window whole.
#
#   bench/cold_start.sh BUILD [RUNS] [SCREEN]
#     BUILD   a build folder (build-test)
#     RUNS    pairs measured (default 15)
#     SCREEN  language (default: the first run chose none, the language screen comes first) or
#             list (English chosen: a returning player's start, on the level list)
#
# Prints each pair, then the medians of the time to the first frame, the whole process's wall and
# CPU time (user + system) and peak memory for both, and the game's ratios to the plain window.
# Goal: the time to the first frame within 1.2x of the plain window's.
# Pin it to a couple of cores of its own to keep other work out of it: taskset -c 0,1 bench/...
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-15}
screen=${3:-language}
game=$build/quorna
plain=$build/bench/plain_window
for exe in "$game" "$plain"; do
    [ -x "$exe" ] || { echo "cold_start.sh: $exe is missing (build with the benchmarks)" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "cold_start.sh: needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

data=$work/data
mkdir -p "$data"
# The first run writes the save; a player's later starts are the ones that count.
"$game" --data-dir "$data" --first-frame >/dev/null 2>&1 ||
    { echo "cold_start.sh: the game does not start in a window" >&2; exit 1; }
if [ "$screen" = list ]; then
    printf 'wait 1\ntap "text=English"\nwait 1\n' >"$work/choose.txt"
    "$game" --data-dir "$data" --script "$work/choose.txt" >/dev/null 2>&1 ||
        { echo "cold_start.sh: English cannot be chosen" >&2; exit 1; }
fi

# One timed start: prints "first wall cpu peak_kb" (seconds, seconds, seconds, kB). First is from
# just before the start to the moment the first frame was on the window (both programs print it
# on the wall clock), the cold start proper; wall is the whole process, its way out included.
# bash times the whole process; /usr/bin/time, started inside it, gives the peak memory.
TIMEFORMAT='%3R %3U %3S'
timed() {
    local t m f t0
    t0=${EPOCHREALTIME/./}
    { t=$( { time /usr/bin/time -f '%M' -o "$work/mem" "$@" >"$work/out" 2>/dev/null; } 2>&1 ); } ||
        { echo "cold_start.sh: $* failed" >&2; exit 1; }
    m=$(tail -1 "$work/mem")
    f=$(awk '/^first frame at / {print $4}' "$work/out")
    [ -n "$f" ] || { echo "cold_start.sh: $* did not say when its first frame showed" >&2; exit 1; }
    read -r real user sys <<<"$t"
    awk -v f="$f" -v t0="$t0" -v r="$real" -v u="$user" -v s="$sys" -v m="$m" \
        'BEGIN {printf "%.4f %.3f %.3f %d\n", (f / 1000 - t0) / 1e6, r, u + s, m}'
}

: >"$work/game" >"$work/plain"
printf '%-4s %28s   %28s\n' pair "game first/wall/cpu/MB" "plain first/wall/cpu/MB"
ms() { awk -v x="$1" 'BEGIN {printf "%.0f", x * 1000}'; }
for ((i = 1; i <= runs; ++i)); do
    g=$(timed "$game" --data-dir "$data" --first-frame)
    p=$(timed "$plain" --first-frame)
    echo "$g" >>"$work/game"
    echo "$p" >>"$work/plain"
    read -r gf gw gc gm <<<"$g"
    read -r pf pw pc pm <<<"$p"
    printf '%-4d %6s %6s %6s %7.1f   %6s %6s %6s %7.1f\n' "$i" \
        "$(ms "$gf")" "$(ms "$gw")" "$(ms "$gc")" "$(awk -v x="$gm" 'BEGIN{print x/1024}')" \
        "$(ms "$pf")" "$(ms "$pw")" "$(ms "$pc")" "$(awk -v x="$pm" 'BEGIN{print x/1024}')"
done

# The median of column $2 of file $1.
median() { awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
gf=$(median "$work/game" 1) gw=$(median "$work/game" 2) gc=$(median "$work/game" 3) gm=$(median "$work/game" 4)
pf=$(median "$work/plain" 1) pw=$(median "$work/plain" 2) pc=$(median "$work/plain" 3) pm=$(median "$work/plain" 4)
awk -v gf="$gf" -v gw="$gw" -v gc="$gc" -v gm="$gm" -v pf="$pf" -v pw="$pw" -v pc="$pc" -v pm="$pm" \
    -v n="$runs" 'BEGIN {
    printf "medians of %d pairs        game      plain     ratio\n", n
    printf "to the first frame (ms)   %7.0f   %7.0f   %5.2fx (goal 1.20x or less)\n", gf * 1000, pf * 1000, gf / pf
    printf "whole process (ms)        %7.0f   %7.0f   %5.2fx\n", gw * 1000, pw * 1000, gw / pw
    printf "cpu, whole process (ms)   %7.0f   %7.0f   %5.2fx\n", gc * 1000, pc * 1000, gc / pc
    printf "peak memory (MB)          %7.1f   %7.1f   %+6.1f MB\n", gm / 1024, pm / 1024, (gm - pm) / 1024
}'
