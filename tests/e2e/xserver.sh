# Shared by the end-to-end scripts: a private X server (Xvfb) and the clean-up of exactly what a
# script started. Source it after setting `xvfb`; the script puts the pid of what it runs in `app`.
# start_x WIDTHxHEIGHT starts the server on a free display and exports DISPLAY.
work=$(mktemp -d)
xpid=""
app=""
finish() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
fail() {
    echo "e2e: $1" >&2
    for f in out err xvfb.log; do [ -s "$work/$f" ] && { echo "--- $f" >&2; cat "$work/$f" >&2; }; done
    finish
    exit 1
}
start_x() {
    # Xvfb picks a free display, but another one starting at the same moment (a parallel test, a
    # second build) can take it from under ours: then it is started again, on another number.
    for try in 1 2 3 4 5; do
        : >"$work/display"
        "$xvfb" -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
        xpid=$!
        i=0
        while [ ! -s "$work/display" ] && kill -0 "$xpid" 2>/dev/null; do
            i=$((i + 1)); [ $i -gt 600 ] && fail "Xvfb did not start"
            sleep 0.1
        done
        if [ -s "$work/display" ]; then
            DISPLAY=":$(head -n1 "$work/display")"
            export DISPLAY
            until_ok 30 answers && return 0
        fi
        kill "$xpid" 2>/dev/null
        wait "$xpid" 2>/dev/null
        xpid=""
    done
    fail "Xvfb did not start"
}
# Our server, alive and answering on DISPLAY.
answers() { kill -0 "$xpid" 2>/dev/null && xdpyinfo >/dev/null 2>&1; }
# until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; false if it
# has not within SECONDS. The waits of these scripts are for conditions, with room for a
# sanitizer build on a small, busy machine, never a fixed guess at how long something takes.
until_ok() {
    limit=$(($1 * 10))
    shift
    n=0
    until "$@"; do
        n=$((n + 1)); [ $n -gt $limit ] && return 1
        sleep 0.1
    done
}
