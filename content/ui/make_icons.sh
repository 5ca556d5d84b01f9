#!/usr/bin/env bash
# Renders the interface icons (128x128 PNG) from the SVG pictures of the npm package
# fluentui-emoji (MIT). Needs rsvg-convert (librsvg2-bin) and npm. The PNGs are committed; run it
# again only to change them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-audit --no-fund --no-save fluentui-emoji@1.3.0 >/dev/null)
svgs="$work/node_modules/fluentui-emoji/icons/modern"
while read -r icon svg; do
    rsvg-convert -w 128 -h 128 "$svgs/$svg.svg" -o "$here/$icon.png"
done <<'LIST'
sound_on speaker-high-volume
sound_off muted-speaker
coin coin
locked locked
check check-mark-button
hint light-bulb
back left-arrow
globe globe-showing-europe-africa
settings gear
video clapper-board
LIST
