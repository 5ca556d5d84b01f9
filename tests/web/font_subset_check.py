#!/usr/bin/env python3
"""Checks that the site's cut-down fonts have every character the game may write: the string
literals of its code (comments do not count), the words of the levels and of the daily pool, the
store's and the house adverts' texts. Prints each missing character with one place that needs it,
and fails when there is one.

    font_subset_check.py SOURCE_DIR FONT...
"""
import json
import pathlib
import re
import sys

from fontTools.ttLib import TTFont

CODE_DIRS = ("Scripts", "Scenes", "engine")
CODE_SUFFIXES = {".cpp", ".h"}

# A C++ token that matters here: a comment, a raw string, a string or a character literal.
TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/'
    r'|(?:u8|u|U|L)?R"(?P<delim>[^()\\ ]{0,16})\((?P<raw>.*?)\)(?P=delim)"'
    r'|(?:u8|u|U|L)?"(?P<str>(?:\\.|[^"\\\n])*)"'
    r"|'(?:\\.|[^'\\\n])+'",
    re.S)
ESCAPE = re.compile(
    r'\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|x([0-9A-Fa-f]{1,2})|([0-7]{1,3})|(.))', re.S)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    """The text of a literal's body; \\x and octal escapes are bytes of UTF-8."""
    out = bytearray()
    pos = 0
    for m in ESCAPE.finditer(body):
        out += body[pos:m.start()].encode("utf-8")
        pos = m.end()
        if m.group(1) or m.group(2):
            out += chr(int(m.group(1) or m.group(2), 16)).encode("utf-8")
        elif m.group(3):
            out.append(int(m.group(3), 16))
        elif m.group(4):
            out.append(int(m.group(4), 8) & 0xFF)
        else:
            out += SIMPLE.get(m.group(5), m.group(5)).encode("utf-8")
    out += body[pos:].encode("utf-8")
    return out.decode("utf-8", "replace")


def code_literals(text):
    for m in TOKEN.finditer(text):
        if m.group("raw") is not None:
            yield m.start(), m.group("raw")
        elif m.group("str") is not None:
            yield m.start(), unescape(m.group("str"))


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def game_texts(root):
    """Every drawable character with the first place it was seen in, as "file:line"."""
    root = pathlib.Path(root)
    seen = {}

    def note(text, where):
        for ch in text:
            if ch.isprintable() or ch == "\u00a0":
                seen.setdefault(ch, where)

    for d in CODE_DIRS:
        for path in sorted((root / d).rglob("*")):
            if path.suffix not in CODE_SUFFIXES or not path.is_file():
                continue
            source = path.read_text(encoding="utf-8")
            for start, text in code_literals(source):
                note(text, f"{path.relative_to(root)}:{source.count(chr(10), 0, start) + 1}")
    # The word files of the levels and of the daily pool: "e:apple", a language and its word.
    for pool in ("levels", "daily"):
        for path in sorted((root / "content" / pool).glob("*/text/*.txt")):
            for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                note(line.split(":", 1)[-1], f"{path.relative_to(root)}:{n}")
    for name in ("content/store.json", "content/adverts/manifest.json"):
        path = root / name
        if path.is_file():
            for text in json_strings(json.loads(path.read_text(encoding="utf-8"))):
                note(text, name)
    return seen


def missing(font_path, texts):
    cmap = TTFont(font_path).getBestCmap()
    return {ch: where for ch, where in texts.items() if ord(ch) not in cmap}


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    texts = game_texts(argv[1])
    failed = False
    for font in argv[2:]:
        lacking = missing(font, texts)
        for ch, where in sorted(lacking.items()):
            print(f"{font}: U+{ord(ch):04X} {ch!r} is missing, needed by {where}")
        failed = failed or bool(lacking)
        if not lacking:
            print(f"{font}: all {len(texts)} characters of the game's texts are there")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
