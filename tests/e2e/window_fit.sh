#!/bin/sh
# End-to-end: the game window on a 1366x768 laptop screen under a real window manager (openbox).
# It opens at the largest 9:16 size that fits with its frame, carries the game's icon, keeps to
# its minimum size, comes back at the size and place it was left at (with its title bar on the
# screen, and not at all when that place is off every screen), and writes F12 screenshots to the
# pictures folder. Stops what it started.
# usage: window_fit.sh GAME XVFB XDOTOOL OPENBOX
set -u
game=$1
xvfb=$2
xdotool=$3
openbox=$4
. "$(dirname "$0")/xserver.sh"
wm=""
stop_wm() { [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null; wm=""; }
fail_all() { stop_wm; fail "$1"; }
start_x 1366x768
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Up, or gone: a window manager that quit (it can, on a busy machine, before it owns the screen)
# is started again rather than waited for.
wm_up_or_gone() { wm_up || ! kill -0 "$wm" 2>/dev/null; }
for try in 1 2 3; do
    "$openbox" --sm-disable >>"$work/wm.log" 2>&1 &
    wm=$!
    until_ok 120 wm_up_or_gone
    wm_up && break
    stop_wm
done
wm_up || { cat "$work/wm.log" >&2; fail_all "openbox did not take the screen"; }

# frame: where the window's frame lies, title bar included, as "X Y WIDTH HEIGHT" (what the
# player sees): xwininfo tells where the inside is (the frame is the window manager's own window),
# and the frame's extents lie around that.
frame() {
    set -- $(extents)
    xwininfo -id "$wid" | awk -v l="$1" -v r="$2" -v t="$3" -v b="$4" '
        /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x - l, y - t, w + l + r, h + t + b}'
}
inside() { "$xdotool" getwindowgeometry "$wid" | awk '/Geometry/ {print $2}'; }
extents() { xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
window_up() {
    kill -0 "$app" 2>/dev/null || fail_all "the game ended before its window came"
    wid=$("$xdotool" search --limit 1 --name '^Quorna$' 2>/dev/null | head -n1)
    [ -n "$wid" ]
}
inside_is() { [ "$(inside)" = "$1" ]; }
# Framed, and in the same place and size for a second.
# The window is looked up again each time: SDL may make it over once more for its renderer, which
# gives it a new id.
settled() {
    window_up || return 1
    extents 2>/dev/null | grep -q '^[0-9]' || return 1
    before="$(frame) $(inside)"
    sleep 1
    [ "$(frame) $(inside)" = "$before" ]
}

start_game() {
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" SDL_AUDIODRIVER=dummy \
        "$game" --data-dir "$work/data" >"$work/out" 2>"$work/err" &
    app=$!
    until_ok 120 window_up || fail_all "no window called Quorna"
    sleep 2.5  # the game looks at its place again a second after it is shown
    until_ok 60 settled || fail_all "the window did not settle"
}
stop_game() {
    kill -TERM "$app" && wait "$app"
    rc=$?
    app=""
    [ "$rc" -eq 0 ] || fail_all "the game did not end cleanly on TERM (exit $rc)"
}

# fits_with_frame WHAT: the whole frame, title bar included, lies on the 1366x768 screen; sets
# w h (the inside) and fw fh (the frame).
fits_with_frame() {
    what=$1
    set -- $(inside | tr x ' ')
    w=$1 h=$2
    set -- $(frame)
    fx=$1 fy=$2 fw=$3 fh=$4
    [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 1366 ] && [ $((fy + fh)) -le 768 ] ||
        fail_all "$what: the window's frame ($fw x $fh at $fx,$fy) leaves the screen"
}

start_game
fits_with_frame "the first start"
[ $((w * 16)) -eq $((h * 9)) ] || fail_all "the window $w x $h is not 9:16"
# The largest that fits: one 9:16 step more would not.
[ $((fh + 16)) -gt 768 ] || [ $((fw + 9)) -gt 1366 ] || fail_all "the window $w x $h could be larger"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (128 x 128)' || fail_all "the window has no icon"
mkdir -p "$work/home"
"$xdotool" key --window "$wid" F12
until_ok 60 test -s "$work/home/Pictures/quorna-1.png" ||
    fail_all "F12 wrote no screenshot to ~/Pictures"

"$xdotool" windowsize "$wid" 200 300
until_ok 30 inside_is 360x640 || fail_all "the window shrank below 360x640 to $(inside)"
"$xdotool" windowsize "$wid" 396 704
until_ok 30 inside_is 396x704 || fail_all "the window did not take 396x704 but $(inside)"
until_ok 30 settled || fail_all "the window did not settle after its resize"
left_at="$(frame)"
stop_game
[ -s "$work/data/window.txt" ] || fail_all "the window's place was not kept"

start_game
[ "$(inside)" = 396x704 ] || fail_all "the window came back at $(inside), not 396x704"
[ "$(frame)" = "$left_at" ] || fail_all "the window came back at $(frame), not $left_at"
fits_with_frame "the place it was left at"
stop_game

# A place kept with the inside at the very top (as a window manager without a title bar left
# it): the title bar comes back on the screen, not above it.
echo "200 0 396 704" >"$work/data/window.txt"
start_game
fits_with_frame "a kept place at the top"
[ "$(inside)" = 396x704 ] || fail_all "the window kept at the top came back at $(inside)"
stop_game
# A place on a screen that is gone: not reused; the window opens at the largest that fits.
echo "3000 -900 396 704" >"$work/data/window.txt"
start_game
fits_with_frame "a kept place off every screen"
set -- $(inside | tr x ' ')
[ "$2" -gt 704 ] || fail_all "a kept place off every screen came back at its size $(inside)"
stop_game
stop_wm
finish
