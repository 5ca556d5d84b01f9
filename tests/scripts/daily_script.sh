#!/bin/sh
# The daily puzzle through the game binary on dates given with --date: solved and paid on one
# date, not paid again with the clock set back, and the next date's offer; the save's coins as
# quorna-save reads them after each run.
# usage: daily_script.sh GAME SAVE_TOOL CONTENT_DIR WORK_DIR
set -eu
game=$1
tool=$2
content=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data"
save="$work/data/save.atgame"

"$tool" new "$save"
"$tool" dump "$save" | python3 -c '
import json, sys
record = json.load(sys.stdin)
record["lanindex"] = 0
record["rate"] = True
print(json.dumps(record))' >"$work/start.json"
"$tool" write --force --from "$work/start.json" --to "$save"

# coins WHAT AFTER: the save's coins compared with WHAT.
coins() {
    got=$("$tool" dump "$save" | python3 -c 'import json, sys; print(json.load(sys.stdin)["coins"])')
    if [ "$got" != "$1" ]; then
        echo "coins after $2: $got, expected $1" >&2
        exit 1
    fi
}

play() {
    (cd "$work" && "$game" --headless --data-dir "$work/data" --content-dir "$content" --seed 1 \
        --date "$1" --script "$here/$2")
}
play 2026-12-31 daily_play.txt
coins 230 "the day's four words"
play 2026-12-30 daily_back.txt
coins 230 "the clock set back"
play 2027-01-01 daily_next.txt
coins 230 "opening the next day's puzzle"
