#!/usr/bin/env bash
# Lists the pictures of the emoji set that no stage of clues.txt uses yet, to see what is left for
# new levels before writing them. Skin tones of one picture count once; a free picture that is
# only another form of a used one (woman-pilot beside pilot, cat-face beside cat) is marked, as a
# player would read it as the word already given. Needs npm.
#   content/pictures/free_pictures.sh            new subjects, one a line with their pictures
#   content/pictures/free_pictures.sh --all      also the marked ones
# The counts go to standard error.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
all=false
[ "${1:-}" = --all ] && all=true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-audit --no-fund --no-save fluentui-emoji@1.3.0 >/dev/null)
svgs="$work/node_modules/fluentui-emoji/icons/modern"

find "$svgs" -name '*.svg' -printf '%f\n' | sed 's/\.svg$//' | sort >"$work/set"
# A skin tone is a variant of the picture whose "-default" form exists.
awk '{ name[NR] = $0; have[$0] = 1 }
     END { for (i = 1; i <= NR; i++) {
               base = name[i]
               if (sub(/-(light|medium-light|medium|medium-dark|dark)$/, "", base) &&
                   (base "-default") in have) continue
               print name[i] } }' "$work/set" >"$work/subjects"
grep -vE '^(#|$)' "$here/clues.txt" | awk '{ for (i = 3; i <= NF; i++) print $i }' | sort -u \
    >"$work/used"
comm -23 "$work/subjects" "$work/used" >"$work/free"

# The thing a picture shows, without the person, the "-default", the way it faces and a "-face"
# of an animal: forms with the same thing are one subject.
core() { sed -E 's/^(man|woman|person|men|women|people)-//; s/-default$//; s/-facing-right$//; s/-face$//'; }
core <"$work/used" | sort -u >"$work/used-core"
paste <(core <"$work/free") "$work/free" | sort -k1,1 -s >"$work/free-core"
marked=$(join -t $'\t' -o 1.2 "$work/free-core" "$work/used-core" | wc -l)
$all && join -t $'\t' -o 1.2 "$work/free-core" "$work/used-core" | sed 's/$/ (another form of a used picture)/'
# One line a new subject: its pictures.
join -t $'\t' -v 1 "$work/free-core" "$work/used-core" |
    awk -F '\t' '$1 != last { if (NR > 1) print line; line = $2; last = $1; next }
                 { line = line " " $2 } END { if (NR) print line }' >"$work/new"
cat "$work/new"
echo "$(wc -l <"$work/set") pictures, $(wc -l <"$work/subjects") without skin tones," \
    "$(wc -l <"$work/used") used, $(wc -l <"$work/free") free; of these $marked are another form" \
    "of a used picture and the rest show $(wc -l <"$work/new") new subjects (one line each)" >&2
