#!/usr/bin/env python3
"""The font check on a small tree and a face cut down on purpose: what it must report, and what
it must let be (comments, letters the face has, escapes that spell a letter it has)."""
import os
import pathlib
import sys
import tempfile
import unittest

from fontTools import subset

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import font_subset_check as check  # noqa: E402

# The whole face the site's is cut from (the build names it; Debian's place otherwise).
FACE = os.environ.get("QUORNA_DEJAVU", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

FILES = {
    "Scripts/Texts.cpp": '''// A comment may say anything: ☃ is never drawn.
/* nor ♞ */
const char* kTitle = "Niveau réussi — bravo";
const char* kEscaped = "\\u2026 and \\xc3\\xa7a";
const char* kRaw = R"(Ёлка)";
const char* kQuote = "say \\"ü\\" // not a comment";
char kQuoteMark = '"';  // a quote in quotes opens no string: ♝
''',
    "Scenes/Builder.h": 'inline const char* kStar = u8"★ ●";\n',
    "engine/ui/Text.cpp": "// ♜ only in a comment\n",
    "content/levels/Level_0/text/11.txt": "e:apple\nr:яблоко\np:maçã\n",
    "content/daily/Level_0/text/11.txt": "e:street\ng:Straße\n",
    "content/daily/clues.txt": "0 1 ☂ names of pictures, never drawn\n",
    "content/store.json": '{"products": [{"title": {"de": "300 Münzen", "en": "300 coins"}}]}',
    "content/adverts/manifest.json": '{"adverts": [{"text": "½ price"}]}',
}

# Letters left out of a face cut to the tree's texts: exactly these must be reported.
CASES = ["", "ç", "—Ёлкяü●★½ß"]


class FontSubsetCheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.dir.name)
        for name, text in FILES.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")

    def tearDown(self):
        self.dir.cleanup()

    def cut(self, letters):
        options = subset.Options()
        font = subset.load_font(FACE, options)
        sub = subset.Subsetter(options)
        sub.populate(text=letters)
        sub.subset(font)
        out = self.root / "cut.ttf"
        subset.save_font(font, str(out), options)
        return out

    def test_reports_exactly_the_missing_characters(self):
        texts = check.game_texts(self.root)
        for lacking in CASES:
            with self.subTest(lacking=lacking):
                kept = "".join(ch for ch in texts if ch not in lacking)
                found = check.missing(self.cut(kept), texts)
                self.assertEqual(set(found), set(lacking))

    def test_comments_are_not_texts_and_places_are_named(self):
        texts = check.game_texts(self.root)
        for never in "☃♞♜♝☂":
            self.assertNotIn(never, texts)
        self.assertEqual(texts["Ё"], "Scripts/Texts.cpp:5")
        self.assertEqual(texts["…"], "Scripts/Texts.cpp:4")
        self.assertEqual(texts["я"], "content/levels/Level_0/text/11.txt:2")
        self.assertEqual(texts["ß"], "content/daily/Level_0/text/11.txt:2")
        self.assertEqual(texts["½"], "content/adverts/manifest.json")

    def test_the_command_fails_on_a_missing_letter(self):
        cut = self.cut("abc")
        self.assertEqual(check.main(["check", str(self.root), str(cut)]), 1)
        whole = self.cut("".join(check.game_texts(self.root)))
        self.assertEqual(check.main(["check", str(self.root), str(whole)]), 0)


if __name__ == "__main__":
    unittest.main()
