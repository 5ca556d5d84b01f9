#!/usr/bin/env python3
"""Writes the daily pool: a year and more of one-stage puzzles made of the clue pictures the levels
already use, each picture keeping the reviewed words its level gives it in the seven languages.

A day takes four pictures from four different stages of the levels, of one theme where the theme
has enough stages (so that a day's four read well together), never the four of a level's stage,
never one word twice in a language (nor one the start of another), and never more than the
board's twenty tiles. The choice is
deterministic: the same sources give the same pool, byte for byte.

Writes clues.txt (GROUP STAGE PICTURE..., five days a group, for make_pictures.sh and quorna-lint)
and Level_GROUP/text/NN.txt (the word files, as the levels' own: 11-14 the first day of the group,
15-18 the second...). Run it again only when the levels change:  content/daily/make_daily.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
DAYS = 370  # 74 groups of five: a leap year and a few days over
KEYS = ["e:", "f:", "r:", "s:", "p:", "g:", "i:"]

# The theme of each level stage ("LEVEL.STAGE"); stages of mixed pictures have none and serve the
# days whose theme ran short.
THEMES = {
    "food": "0.1 0.4 3.1 4.1 5.2 6.4 8.5 10.1 10.2 11.1 12.1 13.1 14.1 15.1 16.1 17.1 18.1 19.1 "
            "20.1 22.1 24.1 24.5 32.5 38.5 39.2 40.3 42.5 45.5",
    "animals": "0.2 0.5 1.4 2.3 3.3 5.4 6.5 9.4 10.4 11.3 12.3 13.2 14.2 15.2 15.4 17.3 20.2 21.2 "
               "22.3 23.2 24.2 25.1 26.4 26.5 27.3 32.4 35.3",
    "nature": "0.3 3.4 3.5 4.3 4.5 7.1 7.5 8.3 8.4 12.5 19.5 20.3 20.5 28.3 34.4 34.5 38.2",
    "transport": "1.2 7.4 10.3 12.4 17.2 23.4 28.4 30.1 33.2 38.4",
    "things": "1.3 2.4 3.2 4.2 6.1 7.2 7.3 8.1 8.2 12.2 13.3 14.3 14.4 14.5 15.3 15.5 16.2 16.4 "
              "17.4 17.5 18.4 18.5 20.4 21.3 22.2 23.1 24.4 25.5 26.3 27.4 27.5 29.4 30.2 30.4 "
              "32.3 33.1 35.1 35.4 37.4",
    "people": "4.4 6.2 9.1 13.4 16.5 19.2 23.5 26.1 27.1 28.5 29.2 29.5 30.5 36.2",
    "play": "1.5 2.5 5.3 9.5 11.5 13.5 18.2 19.3 19.4 23.3 24.3 25.2 25.3 26.2 27.2 28.1 31.2 "
            "33.4 35.5 37.3 38.3 39.4",
    "faces": "2.1 9.3 10.5 21.5 28.2 29.1 30.3 31.4 32.2 33.5 34.1 34.2 34.3 36.3 36.4 38.1",
    "signs": "1.1 5.5 9.2 16.3 32.1 33.3 35.2 36.1 37.1 37.5 39.1 39.3 39.5 43.4 43.5 44.1 44.2 "
             "44.5",
    "places": "5.1 11.4 18.3 21.1 29.3 31.1 31.5",
    "clothes": "2.2 11.2 21.4 22.5 25.4 31.3",
}


class Lcg:
    """A generator of our own, so that the pool never depends on a library's random numbers."""

    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % n


def read_levels():
    """Every stage of the levels: its pictures, and for each picture its word file's lines."""
    stages = {}
    with open(os.path.join(CONTENT, "pictures", "clues.txt"), encoding="utf-8") as clues:
        for line in clues:
            parts = line.split()
            if not parts or parts[0].startswith("#"):
                continue
            level, stage, pictures = int(parts[0]), int(parts[1]), parts[2:]
            if len(pictures) != 4:
                sys.exit(f"clues.txt: level {level} stage {stage} has {len(pictures)} pictures")
            entries = []
            for k, picture in enumerate(pictures):
                # The picture at position k of a stage line is the stage's word k.
                number = 11 + (stage - 1) * 4 + k
                path = os.path.join(CONTENT, "levels", f"Level_{level}", "text", f"{number}.txt")
                with open(path, "rb") as f:
                    data = f.read()
                words = {}
                for raw in data.decode("utf-8").splitlines():
                    for key in KEYS:
                        if raw.startswith(key):
                            words[key] = raw[len(key):].strip()
                if sorted(words) != sorted(KEYS):
                    sys.exit(f"{path}: not one line for each of the seven languages")
                entries.append({"picture": picture, "words": words, "bytes": data})
            stages[f"{level}.{stage}"] = entries
    return stages


def tiles(word):
    return (len(word.encode("utf-16-le")) // 2 + 1) // 2


def fits(day):
    """Twenty tiles at most, no word twice, and none the start of another (the board would take
    the shorter one as soon as the longer one's first tiles spell it)."""
    for key in KEYS:
        words = [e["words"][key].upper() for e in day]
        if len(set(words)) != len(words) or sum(tiles(w) for w in words) > 20:
            return False
        if any(a != b and a.startswith(b) for a in words for b in words):
            return False
    return True


def main():
    stages = read_levels()
    themed = {s for names in THEMES.values() for s in names.split()}
    unknown = themed - set(stages)
    if unknown:
        sys.exit(f"themes name stages the levels do not have: {sorted(unknown)}")
    themes = [names.split() for names in THEMES.values()]
    spare = sorted(set(stages) - themed, key=lambda s: tuple(map(int, s.split("."))))
    rng = Lcg(20270101)
    used = {}  # picture -> days it is in
    seen = set()
    days = []
    theme = 0
    while len(days) < DAYS:
        pool = themes[theme % len(themes)]
        theme += 1
        day = None
        for attempt in range(60):
            # Four stages of the theme, drawn from those whose pictures served least (the draw
            # widens with each try that failed).
            order = sorted(pool, key=lambda s: (min(used.get(e["picture"], 0) for e in stages[s]),
                                                rng.below(1000)))
            reach = order[:min(len(order), 4 + attempt // 4)]
            chosen = []
            while len(chosen) < 4 and len(chosen) < len(reach):
                s = reach[rng.below(len(reach))]
                if s not in chosen:
                    chosen.append(s)
            while len(chosen) < 4:
                s = spare[rng.below(len(spare))]
                if s not in chosen:
                    chosen.append(s)
            draw = []
            for s in chosen:
                fewest = min(used.get(e["picture"], 0) for e in stages[s])
                candidates = [e for e in stages[s] if used.get(e["picture"], 0) == fewest]
                if attempt >= 8:
                    candidates = stages[s]
                draw.append(candidates[rng.below(len(candidates))])
            names = frozenset(e["picture"] for e in draw)
            if len(names) == 4 and names not in seen and fits(draw):
                day = draw
                break
        if day is None:
            # This theme has no fresh day left in it; the next one takes the turn.
            continue
        seen.add(names)
        for e in day:
            used[e["picture"]] = used.get(e["picture"], 0) + 1
        # A day's pictures in a drawn order: the stage order of the levels would give it away.
        for i in range(3, 0, -1):
            j = rng.below(i + 1)
            day[i], day[j] = day[j], day[i]
        days.append(day)

    with open(os.path.join(HERE, "clues.txt"), "w", encoding="utf-8") as out:
        out.write("# The daily pool, written by make_daily.py: GROUP STAGE PICTURE... (day = "
                  "GROUP * 5 + STAGE - 1).\n")
        for d, day in enumerate(days):
            out.write(f"{d // 5} {d % 5 + 1} " + " ".join(e["picture"] for e in day) + "\n")
    for d, day in enumerate(days):
        folder = os.path.join(HERE, f"Level_{d // 5}", "text")
        os.makedirs(folder, exist_ok=True)
        for k, e in enumerate(day):
            with open(os.path.join(folder, f"{11 + (d % 5) * 4 + k}.txt"), "wb") as f:
                f.write(e["bytes"])
    counts = sorted(used.values())
    print(f"{len(days)} days from {len(used)} pictures; a picture serves {counts[0]} to "
          f"{counts[-1]} days")


if __name__ == "__main__":
    main()
