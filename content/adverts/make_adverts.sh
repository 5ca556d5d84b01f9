#!/usr/bin/env bash
# Composes the house adverts (the game promoting itself) from the SVG pictures of the npm package
# fluentui-emoji (MIT), the same pictures as the level photos, and writes manifest.json beside them
# with each picture's size and SHA-256. Needs rsvg-convert (librsvg2-bin), ImageMagick, npm and
# fonts-dejavu-core. The pictures and the manifest are committed; run it again only to change them:
#   content/adverts/make_adverts.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
[ -x "$convert" ] || convert=$(command -v magick)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
store="https://store.example.org/apps/details?id=org.quorna.wordgame"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-audit --no-fund --no-save fluentui-emoji@1.3.0 >/dev/null)
svgs="$work/node_modules/fluentui-emoji/icons/modern"

pic() {  # pic NAME SIZE -> a PNG path
    rsvg-convert -w "$2" -h "$2" "$svgs/$1.svg" -o "$work/$1-$2.png"
    echo "$work/$1-$2.png"
}

# banner OUT TOP:BOTTOM TITLE PICTURE...: 720x100, pictures on the left, the title, a play pill.
banner() {
    local out=$1 bg=$2 title=$3
    shift 3
    local args=() x=18
    for p in "$@"; do
        args+=("$(pic "$p" 72)" -geometry "+$x+14" -composite)
        x=$((x + 80))
    done
    "$convert" -size 720x100 "gradient:${bg%%:*}-${bg##*:}" "${args[@]}" \
        -font "$font" -pointsize 40 -fill "#3d3551" -annotate "+$((x + 12))+64" "$title" \
        \( -size 120x60 xc:none -fill "#7c5cfa" -draw "roundrectangle 0,0 119,59 30,30" \
           -fill white -draw "polygon 50,16 50,44 76,30" \) -geometry +582+20 -composite \
        -strip "$here/$out"
}

# full OUT W H TOP:BOTTOM TITLE PICTURE...: a full-screen picture, a 2x2 grid of pictures under
# the title, five stars below; a JPEG, which decodes several times faster than a PNG that size.
full() {
    local out=$1 w=$2 h=$3 bg=$4 title=$5
    shift 5
    local cell=$((w * 36 / 100)) args=() i=0 x y
    for p in "$@"; do
        x=$(( i % 2 == 0 ? w / 2 - cell - w / 30 : w / 2 + w / 30 ))
        y=$(( h * 30 / 100 + (i < 2 ? 0 : cell + w / 15) ))
        args+=("$(pic "$p" "$cell")" -geometry "+$x+$y" -composite)
        i=$((i + 1))
    done
    "$convert" -size "${w}x${h}" "gradient:${bg%%:*}-${bg##*:}" \
        \( -size "${w}x${h}" xc:none -fill "rgba(255,255,255,0.5)" \
           -draw "roundrectangle $((w / 18)),$((h / 10)) $((w - w / 18)),$((h - h / 10)) 48,48" \) \
        -composite "${args[@]}" \
        -font "$font" -pointsize $((w / 9)) -fill "#3d3551" -gravity north \
        -annotate "+0+$((h * 15 / 100))" "$title" \
        -pointsize $((w / 12)) -fill "#ffc83d" -annotate "+0+$((h * 76 / 100))" "★★★★★" \
        -gravity northwest -strip -sampling-factor 4:2:0 -quality 88 "$here/$out"
}

# card OUT TOP:BOTTOM PICTURE...: the 600x600 picture of a rewarded card; its title is set under it.
card() {
    local out=$1 bg=$2
    shift 2
    local args=() n=$# i=0 cell=220
    for p in "$@"; do
        args+=("$(pic "$p" $cell)" -geometry "+$((60 + i * (480 - cell) / (n - 1)))+$((220 - (i % 2) * 70))" -composite)
        i=$((i + 1))
    done
    "$convert" -size 600x600 "gradient:${bg%%:*}-${bg##*:}" "${args[@]}" -strip "$here/$out"
}

banner banner_words.png "#fff1c1:#ffd8a8" "Quorna" red-apple cow sun
banner banner_languages.png "#dfe7fd:#cddafd" "7 × Quorna" globe-showing-europe-africa books
full interstitial_photos.jpg 720 1280 "#fde2e4:#fad2e1" "Quorna" camera puzzle-piece books trophy
full interstitial_world.jpg 720 1280 "#e2ece9:#bee1e6" "Quorna" globe-showing-americas lion guitar rocket
card rewarded_coins.png "#fff1c1:#ffd8a8" clapper-board coin wrapped-gift

entry() {  # entry NAME TYPE IMAGE [SECONDS]
    local size sha extra=""
    size=$(stat -c %s "$here/$3")
    sha=$(sha256sum "$here/$3" | cut -d' ' -f1)
    [ $# -ge 4 ] && extra=", \"seconds\": $4, \"amount\": 1, \"currency\": \"coins\""
    printf '    {"name": "%s", "type": "%s", "image": "%s", "size": %s, "sha256": "%s",\n     "link": "%s", "title": "Quorna"%s}' \
        "$1" "$2" "$3" "$size" "$sha" "$store" "$extra"
}
{
    echo '{'
    echo '  "credits": "Pictures: fluentui-emoji 1.3.0 (MIT), see CREDITS.md",'
    echo '  "creatives": ['
    entry words banner banner_words.png; echo ,
    entry languages banner banner_languages.png; echo ,
    entry photos interstitial interstitial_photos.jpg; echo ,
    entry world interstitial interstitial_world.jpg; echo ,
    entry coins rewarded rewarded_coins.png 15; echo
    echo '  ]'
    echo '}'
} >"$here/manifest.json"
echo "house adverts written"
