#!/usr/bin/env bash
# Builds the game and starts it with the bundled sample levels. Extra arguments go to the game
# (for example --data-dir DIR, --level N). QUORNA_JOBS sets how many compile jobs run at once.
#
# It says in a few lines what it does (installing, building, starting); the package manager's
# and the compiler's own output goes to a log file, named when a step fails. The build has a
# folder of its own, so that it never fights the install build (build/) over the build type.
set -euo pipefail
cd "$(dirname "$0")"
build=build-play
log="$build/play.log"
jobs=${QUORNA_JOBS:-$(nproc)}
mkdir -p "$build"
: >"$log"

say() { printf 'play.sh: %s\n' "$*"; }
fail() {
    say "$1 failed; the full log is $log. Its last lines:" >&2
    tail -n 25 "$log" >&2
    exit 1
}

QUORNA_DEPS_LOG="$log" bash scripts/deps.sh play || fail "installing the packages it needs"

say "building the game in $build/ ($jobs jobs; the first time takes a few minutes)..."
start=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORNA_TESTS=OFF \
    -DQUORNA_BENCH=OFF >>"$log" 2>&1 || fail "configuring the build"
cmake --build "$build" -j "$jobs" --target quorna content_packages >>"$log" 2>&1 ||
    fail "building"
say "built in $((SECONDS - start)) s; starting the game"
exec "./$build/quorna" "$@"
