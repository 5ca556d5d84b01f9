# Sourced: play_installed GAME SAVE_TOOL LEVELS WORK EXPECTED_CONTENT plays level 1 to its end with
# the installed game and checks that the save says so.
play_installed() {
    game=$1 savetool=$2 levels=$3 work=$4 content=$5
    python3 "$here/level_script.py" "$levels" 0 >"$work/level.txt"
    "$game" --headless --data-dir "$work/data" --seed 1 --level 0 --script "$work/level.txt" \
        2>"$work/game.err" || { cat "$work/game.err" >&2; echo "the installed game failed" >&2; return 1; }
    grep -q "content $content," "$work/game.err" ||
        { cat "$work/game.err" >&2; echo "the game did not read $content" >&2; return 1; }
    "$savetool" dump "$work/data/save.atgame" | python3 -c '
import json, sys
ended = json.load(sys.stdin)["progress_ended_levels"]
sys.exit(0 if ended[0] == 1 else "the save does not count level 1 as done: %s" % ended)'
}
