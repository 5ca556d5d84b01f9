#!/usr/bin/env bash
# The game's idle cost and memory in a real window, screen by screen, beside a plain SDL window
# measured in the same run: the share of one core each process spends over a still stretch, and
# its resident memory there. Under Xvfb (Mesa draws), so a busy desktop does not disturb it.
#
#   bench/window_idle.sh BUILD SCREEN LEVELS [SECONDS]
#     BUILD    a build folder (build-test)
#     SCREEN   language, list or play (the first level, the whole list built behind it)
#     LEVELS   how many levels the catalogue holds (thumbnails linked to the first level's)
#     SECONDS  how long the still stretch is measured (default 10)
#
# It waits for the list to be built (some 340 s at 10,000 levels), then
# prints one line: screen, levels, the game's and the plain window's share of a core and memory.
set -euo pipefail
build=$(cd "$1" && pwd)
screen=$2
levels=$3
seconds=${4:-10}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A catalogue of LEVELS levels over the build's own content.
content=$work/content
mkdir -p "$content/Thumbnails"
for sub in AssetBundles Sounds Ui Icons store.json; do
    [ -e "$build/data/$sub" ] && ln -s "$build/data/$sub" "$content/$sub"
done
for ((i = 0; i < levels; ++i)); do
    ln -s "$build/data/Thumbnails/level_0.jpg" "$content/Thumbnails/level_$i.jpg"
done

data=$work/data
mkdir -p "$data"
args=(--data-dir "$data" --content-dir "$content")
if [ "$screen" != language ]; then
    printf 'wait 2\ntap "text=English"\nframes 3\n' >"$work/choose.txt"
    "$build/quorna" --headless "${args[@]}" --script "$work/choose.txt" >/dev/null 2>&1
fi
[ "$screen" = play ] && args+=(--level 0)

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$1/status"; }
# Share of a core (percent) over SECONDS, and memory (MB) at its end.
measure() {
    local pid=$1 a b
    a=$(cpu "$pid")
    sleep "$seconds"
    b=$(cpu "$pid")
    echo "$(awk -v d=$((b - a)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / t / s}') $(rss "$pid")"
}

"$build/quorna" "${args[@]}" >/dev/null 2>&1 &
game=$!
pids+=($game)
# Settled: the house adverts' pictures read and decoded (once, some 15 s after the start), the list
# built and a few seconds more. The list grows a row a frame, and a screen on which nothing shows
# moving runs 30 frames a second: some 340 s for 10,000 rows.
settle=$((25 + levels / 28))
[ "$screen" = language ] && settle=25
sleep "$settle"
read -r gameCpu gameMb < <(measure "$game")
kill "$game"

"$build/bench/plain_window" &
plain=$!
pids+=($plain)
sleep 4
read -r plainCpu plainMb < <(measure "$plain")
kill "$plain"

printf '%s %s levels: game %s%% of a core, %s MB; plain SDL window %s%%, %s MB\n' \
    "$screen" "$levels" "$gameCpu" "$gameMb" "$plainCpu" "$plainMb"
