#!/bin/sh
# End-to-end: a private X server (Xvfb), the real game in a real SDL window, and xdotool clicking
# where the game says: a language, the first level, the rules' OK and the tiles of the first word.
# The window's screenshots are left in OUT_DIR. Stops exactly what it started.
# usage: game_play.sh PLAYER XVFB XDOTOOL CONTENT_DIR OUT_DIR
set -u
player=$1
xvfb=$2
xdotool=$3
content=$4
shots=$5
. "$(dirname "$0")/xserver.sh"
rm -rf "$shots" && mkdir -p "$shots" "$work/data"
start_x 1024x1400

SDL_AUDIODRIVER=dummy "$player" "$work/data" "$content" "$shots" >"$work/out" 2>"$work/err" &
app=$!
wid=""
done_clicks=0
i=0
while kill -0 "$app" 2>/dev/null; do
    clicks=$(grep -c '^CLICK' "$work/out" 2>/dev/null)
    if [ "$clicks" -gt "$done_clicks" ]; then
        done_clicks=$((done_clicks + 1))
        set -- $(grep '^CLICK' "$work/out" | sed -n "${done_clicks}p")
        if [ -z "$wid" ]; then
            wid=$("$xdotool" search --sync --limit 1 --name "Quorna e2e" 2>/dev/null | head -n1)
            [ -n "$wid" ] || fail "no window called Quorna e2e"
        fi
        "$xdotool" mousemove --window "$wid" "$2" "$3" || fail "xdotool could not move the pointer"
        sleep 0.1
        "$xdotool" click 1 || fail "xdotool could not click"
        i=0
    fi
    i=$((i + 1)); [ $i -gt 2400 ] && fail "the game waited too long for nothing"
    sleep 0.05
done
wait "$app"
rc=$?
app=""
[ $rc -eq 0 ] || fail "the game did not get to the solved word (exit $rc)"
grep -q '^SOLVED' "$work/out" || fail "no SOLVED from the game"
ls "$shots"/*word-solved.png >/dev/null 2>&1 || fail "no screenshot of the solved word"
finish
echo "e2e: language, level and the first word's tiles clicked in the window; the word is solved"
