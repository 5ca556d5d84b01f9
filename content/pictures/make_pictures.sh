#!/usr/bin/env bash
# Composes the clue photos (512x512) and the level-list thumbnails (256x256) from the SVG pictures
# of the npm package fluentui-emoji (MIT), as listed in clues.txt. Needs rsvg-convert
# (librsvg2-bin), ImageMagick and npm. The JPEGs it writes are committed; run it again only when
# clues.txt changes:  content/pictures/make_pictures.sh
# With a clues file and a folder it composes that file's stages into FOLDER/Level_N/image/ and
# makes no thumbnails (the daily pool):  content/pictures/make_pictures.sh content/daily/clues.txt content/daily
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
clues="${1:-$here/clues.txt}"
levels="${2:-$here/../levels}"
thumbs="$here/../thumbnails"
[ $# -ge 2 ] && thumbs=""
# ImageMagick's own convert: a different program of that name may come earlier on PATH.
convert=/usr/bin/convert
[ -x "$convert" ] || convert=$(command -v magick)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-audit --no-fund --no-save fluentui-emoji@1.3.0 >/dev/null)
svgs="$work/node_modules/fluentui-emoji/icons/modern"

# Soft two-colour backgrounds, one a stage.
backgrounds=("#fde2e4:#fad2e1" "#e2ece9:#bee1e6" "#fff1c1:#ffd8a8" "#dfe7fd:#cddafd"
             "#e9f5db:#cfe1b9" "#f0e6ef:#d8c3e6" "#fce1c8:#f8c8a0" "#d7f1f5:#b8e0ea")

# compose OUT SIZE BG PICTURE...: the pictures on a rounded soft card, one to four of them.
compose() {
    local out=$1 size=$2 bg=$3
    shift 3
    local n=$# cell
    case $n in
        1) cell=$((size * 62 / 100)) ;;
        2) cell=$((size * 44 / 100)) ;;
        *) cell=$((size * 40 / 100)) ;;
    esac
    local args=() i=0 x y
    for pic in "$@"; do
        rsvg-convert -w "$cell" -h "$cell" "$svgs/$pic.svg" -o "$work/p$i.png"
        case "$n:$i" in
            1:0) x=$(((size - cell) / 2)); y=$x ;;
            2:0) x=$((size / 2 - cell - size / 40)); y=$(((size - cell) / 2)) ;;
            2:1) x=$((size / 2 + size / 40)); y=$(((size - cell) / 2)) ;;
            3:0) x=$(((size - cell) / 2)); y=$((size / 12)) ;;
            3:1) x=$((size / 2 - cell - size / 40)); y=$((size / 2 + size / 40)) ;;
            3:2) x=$((size / 2 + size / 40)); y=$((size / 2 + size / 40)) ;;
            *) x=$(( i % 2 == 0 ? size / 2 - cell - size / 30 : size / 2 + size / 30 ))
               y=$(( i < 2 ? size / 2 - cell - size / 30 : size / 2 + size / 30 )) ;;
        esac
        args+=("$work/p$i.png" -geometry "+$x+$y" -composite)
        i=$((i + 1))
    done
    "$convert" -size "${size}x${size}" "gradient:${bg%%:*}-${bg##*:}" \
        \( -size "${size}x${size}" xc:none -fill "rgba(255,255,255,0.45)" \
           -draw "roundrectangle $((size / 32)),$((size / 32)) $((size - size / 32)),$((size - size / 32)) $((size / 12)),$((size / 12))" \) \
        -composite "${args[@]}" -strip -sampling-factor 4:2:0 -quality 80 "$out"
}

declare -A first
while read -r level stage pics; do
    case "$level" in '#'*|'') continue ;; esac
    mkdir -p "$levels/Level_$level/image"
    # shellcheck disable=SC2086
    compose "$levels/Level_$level/image/$stage.jpg" 512 \
        "${backgrounds[$(((level * 5 + stage) % ${#backgrounds[@]}))]}" $pics
    first[$level]="${first[$level]:-} ${pics%% *}"
done <"$clues"
[ -n "$thumbs" ] || { echo "clue photos written"; exit 0; }
mkdir -p "$thumbs"

# A thumbnail shows the first picture of the level's first four stages.
for level in "${!first[@]}"; do
    # shellcheck disable=SC2086
    set -- ${first[$level]}
    compose "$thumbs/level_$level.jpg" 256 "${backgrounds[$((level % ${#backgrounds[@]}))]}" \
        "$1" "$2" "$3" "$4"
done
echo "clue photos and thumbnails written"
