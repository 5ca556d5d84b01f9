#!/bin/sh
# The coin store through the game binary: a player short of coins buys a pack from the hint
# dialog; then, three times over, the game is stopped between a Buy and its save and started
# again, and each pack is credited exactly once.
# usage: store_script.sh GAME SAVE_TOOL CONTENT_DIR WORK_DIR
set -eu
game=$1
tool=$2
content=$(cd "$3" && pwd)
work=$4
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work/data" "$work/crash"
save="$work/data/save.atgame"
# Prices as the scripts expect them, whatever the machine's locale.
export LC_ALL=C.UTF-8

# start COINS: a fresh English save with COINS coins.
start() {
    rm -f "$save" "$work/data/store-ledger.json"
    "$tool" new "$save"
    "$tool" dump "$save" | python3 -c '
import json, sys
record = json.load(sys.stdin)
record["coins"] = int(sys.argv[1])
record["lanindex"] = 0
print(json.dumps(record))' "$1" >"$work/start.json"
    "$tool" write --force --from "$work/start.json" --to "$save"
}
coins() {
    "$tool" dump "$save" | python3 -c 'import json, sys; print(json.load(sys.stdin)["coins"])'
}
unfinished() {
    python3 -c '
import json, sys
print(sum(t["state"] != "finished" for t in json.load(open(sys.argv[1]))["transactions"]))' \
        "$work/data/store-ledger.json"
}
run() {
    "$game" --headless --data-dir "$work/data" --content-dir "$1" --seed 1 --script "$2"
}

start 50
run "$content" "$here/store_buy.txt"
[ "$(coins)" = 350 ] || { echo "after buying: $(coins) coins, not 350" >&2; exit 1; }

# The same content, with the tester's switches beside the catalogue: stop the game after a Buy
# is recorded.
for entry in "$content"/*; do
    ln -s "$entry" "$work/crash/"
done
echo '{"exitAfterBuy": true}' >"$work/crash/store-test.json"

start 210
expect=210
for round in 1 2 3; do
    set +e
    run "$work/crash" "$here/store_crash_buy.txt" 2>"$work/crash.err"
    rc=$?
    set -e
    [ $rc -eq 75 ] || { echo "round $round: the game ended with $rc, not 75" >&2; cat "$work/crash.err" >&2; exit 1; }
    [ "$(coins)" = $expect ] || { echo "round $round: $(coins) coins before the restart" >&2; exit 1; }
    [ "$(unfinished)" = 1 ] || { echo "round $round: the ledger holds no unfinished Buy" >&2; exit 1; }
    expect=$((expect + 300))
    for start_again in 1 2; do
        run "$content" "$here/store_restart.txt"
        [ "$(coins)" = $expect ] || {
            echo "round $round, start $start_again: $(coins) coins, not $expect" >&2
            exit 1
        }
        [ "$(unfinished)" = 0 ] || { echo "round $round: the Buy is still unfinished" >&2; exit 1; }
    done
done
echo "store: a pack bought from the hint dialog; three interrupted Buys credited once each"
