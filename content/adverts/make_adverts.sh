#!/usr/bin/env bash
# Composes the house adverts (the coin packs and the hints, opened in the game) from the SVG
# pictures of the npm package fluentui-emoji (MIT), the same pictures as the level photos, and
# writes manifest.json beside them with each picture's size and SHA-256, its in-game action and
# its title in the seven languages. The pictures carry no words: the advert layer sets the title
# in the player's language and marks every advert as one. Needs rsvg-convert (librsvg2-bin),
# ImageMagick, npm and python3. The pictures and the manifest are committed; run it again only to
# change them:
#   content/adverts/make_adverts.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
[ -x "$convert" ] || convert=$(command -v magick)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-audit --no-fund --no-save fluentui-emoji@1.3.0 >/dev/null)
svgs="$work/node_modules/fluentui-emoji/icons/modern"

pic() {  # pic NAME SIZE -> a PNG path
    rsvg-convert -w "$2" -h "$2" "$svgs/$1.svg" -o "$work/$1-$2.png"
    echo "$work/$1-$2.png"
}

# banner OUT TOP:BOTTOM PICTURE...: 720x100, the pictures on the left; the title goes beside them.
banner() {
    local out=$1 bg=$2
    shift 2
    local args=() x=18
    for p in "$@"; do
        args+=("$(pic "$p" 72)" -geometry "+$x+14" -composite)
        x=$((x + 80))
    done
    "$convert" -size 720x100 "gradient:${bg%%:*}-${bg##*:}" "${args[@]}" -strip "$here/$out"
}

# full OUT W H TOP:BOTTOM PICTURE...: a full-screen picture, a 2x2 grid of pictures under the
# room the title takes; a JPEG, which decodes several times faster than a PNG that size.
full() {
    local out=$1 w=$2 h=$3 bg=$4
    shift 4
    local cell=$((w * 36 / 100)) args=() i=0 x y
    for p in "$@"; do
        x=$(( i % 2 == 0 ? w / 2 - cell - w / 30 : w / 2 + w / 30 ))
        y=$(( h * 34 / 100 + (i < 2 ? 0 : cell + w / 15) ))
        args+=("$(pic "$p" "$cell")" -geometry "+$x+$y" -composite)
        i=$((i + 1))
    done
    "$convert" -size "${w}x${h}" "gradient:${bg%%:*}-${bg##*:}" \
        \( -size "${w}x${h}" xc:none -fill "rgba(255,255,255,0.5)" \
           -draw "roundrectangle $((w / 18)),$((h / 10)) $((w - w / 18)),$((h - h / 10)) 48,48" \) \
        -composite "${args[@]}" -strip -sampling-factor 4:2:0 -quality 88 "$here/$out"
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

rm -f "$here"/banner_*.png "$here"/interstitial_*.jpg "$here"/rewarded_*.png
banner banner_coins.png "#fff1c1:#ffd8a8" coin money-bag coin
banner banner_hints.png "#dfe7fd:#cddafd" light-bulb magnifying-glass-tilted-left
full interstitial_coins.jpg 720 1280 "#fff1c1:#ffd8a8" coin money-bag gem-stone wrapped-gift
full interstitial_hints.jpg 720 1280 "#e2ece9:#bee1e6" light-bulb magnifying-glass-tilted-left puzzle-piece books
card rewarded_coins.png "#fff1c1:#ffd8a8" clapper-board coin wrapped-gift

python3 - "$here" <<'PY'
import hashlib, json, os, sys
here = sys.argv[1]
# name, kind, picture, in-game action, titles in the game's language order, extra fields
creatives = [
    ("coins", "banner", "banner_coins.png", "coin-packs",
     ["Short of coins? See the coin packs", "À court de pièces ? Voir les packs",
      "Мало монет? Загляните в наборы", "¿Pocas monedas? Mira los paquetes",
      "Poucas moedas? Veja os pacotes", "Zu wenig Münzen? Zu den Paketen",
      "Poche monete? Guarda i pacchetti"], {}),
    ("hints", "banner", "banner_hints.png", "hints",
     ["Stuck on a word? Try a hint", "Bloqué sur un mot ? Prenez un indice",
      "Не угадать слово? Возьмите подсказку", "¿Atascado? Prueba una pista",
      "Travou numa palavra? Use uma dica", "Ein Wort fehlt? Nimm einen Hinweis",
      "Bloccato su una parola? Chiedi un aiuto"], {}),
    ("coin-packs", "interstitial", "interstitial_coins.jpg", "coin-packs",
     ["Coin packs: from 300 to 9000 coins", "Packs de pièces : de 300 à 9000 pièces",
      "Наборы монет: от 300 до 9000 монет", "Paquetes de monedas: de 300 a 9000",
      "Pacotes de moedas: de 300 a 9000", "Münzpakete: 300 bis 9000 Münzen",
      "Pacchetti di monete: da 300 a 9000"], {}),
    ("hint-kinds", "interstitial", "interstitial_hints.jpg", "hints",
     ["A hint shows one more square, or the whole word",
      "Un indice montre une case de plus, ou le mot entier",
      "Подсказка откроет ещё одну клетку или всё слово",
      "Una pista muestra una casilla más o la palabra entera",
      "Uma dica mostra mais um quadrado ou a palavra inteira",
      "Ein Hinweis zeigt ein Feld mehr oder das ganze Wort",
      "Un aiuto mostra una casella in più o la parola intera"], {}),
    ("video", "rewarded", "rewarded_coins.png", "",
     ["Watch to the end for 25 coins", "Regardez jusqu'au bout : 25 pièces",
      "Досмотрите до конца: 25 монет", "Mira hasta el final: 25 monedas",
      "Assista até o fim: 25 moedas", "Bis zum Ende ansehen: 25 Münzen",
      "Guarda fino alla fine: 25 monete"],
     {"seconds": 15, "amount": 1, "currency": "coins"}),
]
languages = ["en", "fr", "ru", "es", "pt", "de", "it"]
out = []
for name, kind, image, action, titles, extra in creatives:
    data = open(os.path.join(here, image), "rb").read()
    entry = {"name": name, "type": kind, "image": image, "size": len(data),
             "sha256": hashlib.sha256(data).hexdigest()}
    if action:
        entry["action"] = action
    entry["title"] = dict(zip(languages, titles))
    entry.update(extra)
    out.append(entry)
with open(os.path.join(here, "manifest.json"), "w", encoding="utf-8") as f:
    json.dump({"credits": "Pictures: fluentui-emoji 1.3.0 (MIT), see CREDITS.md",
               "creatives": out}, f, ensure_ascii=False, indent=2)
    f.write("\n")
PY
echo "house adverts written"
