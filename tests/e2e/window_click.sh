#!/bin/sh
# End-to-end: a private X server (Xvfb), the demo in a real SDL window, a click sent by xdotool at
# the hint button, and the demo's word that the click reached it. Stops exactly what it started.
# usage: window_click.sh DEMO XVFB XDOTOOL
set -u
demo=$1
xvfb=$2
xdotool=$3
. "$(dirname "$0")/xserver.sh"
start_x 1024x1024

SDL_AUDIODRIVER=dummy "$demo" >"$work/out" 2>"$work/err" &
app=$!
i=0
while ! grep -q '^CLICK' "$work/out" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 1200 ] && fail "the demo window did not come up"
    kill -0 "$app" 2>/dev/null || fail "the demo ended early"
    sleep 0.1
done
set -- $(grep '^CLICK' "$work/out")
wid=$("$xdotool" search --sync --limit 1 --name "Quorna demo" 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no window called Quorna demo"
"$xdotool" mousemove --window "$wid" "$2" "$3" || fail "xdotool could not move the pointer"
sleep 0.2
"$xdotool" click 1 || fail "xdotool could not click"

wait "$app"
rc=$?
app=""
[ $rc -eq 0 ] || fail "the click did not reach the button (exit $rc)"
grep -q '^CLICKED' "$work/out" || fail "no CLICKED from the demo"
finish
echo "e2e: the click reached the button"
