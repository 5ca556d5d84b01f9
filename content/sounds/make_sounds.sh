#!/usr/bin/env bash
# Makes the game's interface sounds with sox (Debian's sox package). The .ogg files are committed;
# run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
rate=44100
# A soft, short wooden tap for tile and button clicks.
sox -n -r $rate -c 1 click.ogg synth 0.06 sine 1200 synth 0.06 sine mix 1800 fade q 0.002 0.06 0.05 gain -6
# A quick airy swish for each step of a shuffle.
sox -n -r $rate -c 1 shuffle.ogg synth 0.09 pinknoise band 2500 1500 fade q 0.01 0.09 0.06 gain -10
# Two rising notes when a word is found.
sox -n -r $rate -c 1 word_a.wav synth 0.09 pluck E5 fade q 0.005 0.09 0.04
sox -n -r $rate -c 1 word_b.wav synth 0.16 pluck B5 fade q 0.005 0.16 0.1
sox word_a.wav word_b.wav found.ogg gain -3
# A little fanfare when a level is done.
for n in C5:0.12 E5:0.12 G5:0.12 C6:0.4; do
  note=${n%%:*}; len=${n##*:}
  sox -n -r $rate -c 1 "win_$note.wav" synth "$len" pluck "$note" fade q 0.005 "$len" 0.08
done
sox win_C5.wav win_E5.wav win_G5.wav win_C6.wav win.ogg gain -3
rm -f word_a.wav word_b.wav win_*.wav
