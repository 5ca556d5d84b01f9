#!/bin/sh
# The hint scripts through the game binary on a save of 1000 coins, then the save file as
# quorna-save reads it, before and after the game is started again.
# usage: hints_script.sh GAME SAVE_TOOL CONTENT_DIR WORK_DIR
set -eu
game=$1
tool=$2
content=$3
work=$4
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work/data"
save="$work/data/save.atgame"

"$tool" new "$save"
"$tool" dump "$save" | python3 -c '
import json, sys
record = json.load(sys.stdin)
record["coins"] = 1000
record["lanindex"] = 0
print(json.dumps(record))' >"$work/start.json"
"$tool" write --force --from "$work/start.json" --to "$save"

# check WHAT: the English lists and coins of the save as one line, compared with WHAT.
check() {
    got=$("$tool" dump "$save" | python3 -c '
import json, sys
r = json.load(sys.stdin)
print("coins=%d dopsmall=%s smallhint=%s bighint=%s solved=%s" % (r["coins"],
      r["dopsmall"][0]["items"][:4], r["smallhint"][0]["items"], r["bighint"][0]["items"],
      r["indexSolvedWords"][0]["items"]))')
    if [ "$got" != "$1" ]; then
        echo "save after $2: $got" >&2
        echo "      expected: $1" >&2
        exit 1
    fi
}

"$game" --headless --data-dir "$work/data" --content-dir "$content" --seed 1 \
    --script "$here/hints_buy.txt"
check "coins=763 dopsmall=[0, -1, 1, 0] smallhint=[2, 1] bighint=[1] solved=[1]" "buying"
"$game" --headless --data-dir "$work/data" --content-dir "$content" --seed 2 \
    --script "$here/hints_resume.txt"
check "coins=703 dopsmall=[0, -1, 2, 0] smallhint=[2, 1] bighint=[1] solved=[1]" "the restart"
