#!/bin/sh
# The first level played to its end with keys only, then its screenshot with the focus ring.
# usage: level_by_keys.sh GAME LEVEL_SCRIPT LEVELS WORK
set -eu
game=$1 generator=$2 levels=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
python3 "$generator" "$levels" 0 --keys >"$work/level.txt"
if ! grep -q '^tap\|^click\|^drag' "$work/level.txt"; then :; else
    echo "the key script taps" >&2; exit 1
fi
"$game" --headless --data-dir "$work/data" --seed 1 --level 0 --script "$work/level.txt" \
    2>"$work/game.err" || { cat "$work/game.err" >&2; exit 1; }
