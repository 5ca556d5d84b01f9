#!/bin/sh
# End-to-end: the game window on a 1366x768 laptop screen under a real window manager (openbox).
# It opens at the largest 9:16 size that fits with its frame, carries the game's icon, keeps to
# its minimum size, comes back at the size and place it was left at, and writes F12 screenshots to
# the pictures folder. Stops what it started.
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
"$openbox" --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_ok 60 wm_up || fail_all "openbox did not take the screen"

# frame: the window's frame as "X Y WIDTH HEIGHT" (what the player sees) and the inside's size.
frame() {
    xwininfo -id "$wid" -frame | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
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
settled() {
    extents | grep -q '^[0-9]' || return 1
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

start_game
set -- $(extents)
left=$1 right=$2 top=$3 bottom=$4
set -- $(inside | tr x ' ')
w=$1 h=$2
set -- $(frame)
fx=$1 fy=$2
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + left + w + right)) -le 1366 ] &&
    [ $((fy + top + h + bottom)) -le 768 ] || fail_all "the window ($w x $h at $fx,$fy) leaves the screen"
[ $((w * 16)) -eq $((h * 9)) ] || fail_all "the window $w x $h is not 9:16"
# The largest that fits: one 9:16 step more would not.
[ $((fy + top + h + 16 + bottom)) -gt 768 ] || fail_all "the window $w x $h could be larger"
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
stop_game
stop_wm
finish
