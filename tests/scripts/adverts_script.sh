#!/bin/sh
# The advert script through the game binary with the house adverts of the data folder, on a data
# folder with quick advert timings in its settings; then the coins of the save file.
# usage: adverts_script.sh GAME SAVE_TOOL CONTENT_DIR WORK_DIR
set -eu
game=$1
tool=$2
content=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/data" "$work/content"
for entry in "$content"/*; do
    [ "$(basename "$entry")" = settings.json ] || ln -s "$entry" "$work/content/"
done
cat >"$work/content/settings.json" <<'JSON'
{"adLoadSeconds": 0.5, "adCloseSeconds": 2, "adRewardedSeconds": 3}
JSON

save="$work/data/save.atgame"
"$tool" new "$save"
"$tool" dump "$save" | python3 -c '
import json, sys
record = json.load(sys.stdin)
record["lanindex"] = 0
print(json.dumps(record))' >"$work/start.json"
"$tool" write --force --from "$work/start.json" --to "$save"

# A run that ends while the adverts' pictures are still being read ends at once.
for run in 1 2 3 4 5; do
    timeout 30 "$game" --headless --data-dir "$work/data" --content-dir "$work/content" \
        --level 1 --frames 2 2>/dev/null || { echo "a short run did not end by itself" >&2; exit 1; }
done

cd "$work"
"$game" --headless --data-dir "$work/data" --content-dir "$work/content" --seed 1 \
    --script "$here/adverts_play.txt"
coins=$("$tool" dump "$save" | python3 -c 'import json, sys; print(json.load(sys.stdin)["coins"])')
if [ "$coins" != 253 ]; then
    echo "coins in the save: $coins, expected 253" >&2
    exit 1
fi
