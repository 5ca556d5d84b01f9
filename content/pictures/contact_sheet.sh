#!/usr/bin/env bash
# One image of every clue picture, two levels a row (five stages each), for reviewing the pictures
# against the word lists: docs/screenshots/contact_sheet.png. Needs ImageMagick.
#   content/pictures/contact_sheet.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root="$here/../.."
montage=/usr/bin/montage
[ -x "$montage" ] || montage=$(command -v montage)
convert=/usr/bin/convert
[ -x "$convert" ] || convert=$(command -v magick)

files=()
level=0
while [ -d "$root/content/levels/Level_$level" ]; do
    for stage in 1 2 3 4 5; do files+=("$root/content/levels/Level_$level/image/$stage.jpg"); done
    level=$((level + 1))
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$montage" "${files[@]}" -resize 64x64 -tile 10x -geometry +1+1 -background white "$work/sheet.png"
# A small palette keeps the sheet light enough to commit.
"$convert" "$work/sheet.png" +dither -colors 96 "PNG8:$root/docs/screenshots/contact_sheet.png"
echo "contact sheet of $level levels written"
