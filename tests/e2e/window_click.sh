#!/bin/sh
# End-to-end: a private X server (Xvfb), the demo in a real SDL window, a click sent by xdotool at
# the hint button, and the demo's word that the click reached it. Stops exactly what it started.
# usage: window_click.sh DEMO XVFB XDOTOOL
set -u
demo=$1
xvfb=$2
xdotool=$3
work=$(mktemp -d)
xpid=""
dpid=""
finish() {
    [ -n "$dpid" ] && kill "$dpid" 2>/dev/null && wait "$dpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
fail() {
    echo "e2e: $1" >&2
    for f in out err xvfb.log; do [ -s "$work/$f" ] && { echo "--- $f" >&2; cat "$work/$f" >&2; }; done
    finish
    exit 1
}

"$xvfb" -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
i=0
while [ ! -s "$work/display" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "Xvfb did not start"
    sleep 0.1
done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

SDL_AUDIODRIVER=dummy "$demo" >"$work/out" 2>"$work/err" &
dpid=$!
i=0
while ! grep -q '^CLICK' "$work/out" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 200 ] && fail "the demo window did not come up"
    kill -0 "$dpid" 2>/dev/null || fail "the demo ended early"
    sleep 0.1
done
set -- $(grep '^CLICK' "$work/out")
wid=$("$xdotool" search --sync --limit 1 --name "Quorna demo" 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no window called Quorna demo"
"$xdotool" mousemove --window "$wid" "$2" "$3" || fail "xdotool could not move the pointer"
sleep 0.2
"$xdotool" click 1 || fail "xdotool could not click"

wait "$dpid"
rc=$?
dpid=""
[ $rc -eq 0 ] || fail "the click did not reach the button (exit $rc)"
grep -q '^CLICKED' "$work/out" || fail "no CLICKED from the demo"
finish
echo "e2e: the click reached the button"
