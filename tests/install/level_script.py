#!/usr/bin/env python3
"""Writes a script that plays level N to its end in English, as a player who knows the words:
each word's two-letter tiles tapped in order (or, with --keys, typed as letters after one slip
taken back with Backspace, and the dialogs' buttons reached with the arrow keys and Enter), the
stage's photo change waited for after every fourth word, and the full-screen adverts that follow
the 6th and the 17th word closed once their close button shows.
usage: level_script.py LEVELS_FOLDER N [--keys]"""
import pathlib
import sys


def words(folder, level):
    text = pathlib.Path(folder) / f"Level_{level}" / "text"
    for n in range(11, 31):
        for line in (text / f"{n}.txt").read_text(encoding="utf-8").splitlines():
            if line.startswith("e:"):
                yield line[2:].strip().upper()


def main():
    folder, level = sys.argv[1], int(sys.argv[2])
    keys = "--keys" in sys.argv[3:]
    # With keys, a dialog's button is reached by moving the focus onto it and pressing Enter.
    ok = ["key Down", "key Return"] if keys else ["tap name=OkButton"]
    close = ["key Down", "key Return"] if keys else ["tap name=AdClose"]
    out = ["# Plays the whole level, one word after another.", "wait 2", *ok, "wait 1"]
    level_words = list(words(folder, level))
    for i, word in enumerate(level_words):
        letters = "".join(c for c in word if c.isalpha())
        if keys and i == 0:
            # A slip first: the start of another word, taken back with Backspace.
            slip = "".join(c for c in level_words[1] if c.isalpha())[:2]
            out += [f"key {c}" for c in slip]
            out += [f'expect name=fildWords "{slip}"', "key Backspace",
                    'expect name=fildWords ""']
        if keys:
            for c in letters:
                out += [f"key {c}", "wait 0.1"]
        else:
            seen = {}
            for at in range(0, len(letters), 2):
                tile = letters[at:at + 2]
                seen[tile] = seen.get(tile, 0) + 1
                mark = f"#{seen[tile]}" if seen[tile] > 1 else ""
                out += [f'tap "text={tile}{mark}"', "wait 0.2"]
        out += ["wait 2", f'expect name=progresText "{i + 1} - 20"']
        if i + 1 in (6, 17):
            out += ["wait 4", *close, "wait 0.5"]
        if i % 4 == 3:
            out.append("wait 3")
    print("\n".join(out))


main()
