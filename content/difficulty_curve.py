#!/usr/bin/env python3
"""Plots how hard the bundled levels read, level by level, from quorna-lint --difficulty: the
tiles a stage puts on the board and how common the English words are. Writes
docs/screenshots/difficulty_curve.png (needs rsvg-convert, package librsvg2-bin).

    content/difficulty_curve.py build-test/quorna-lint
"""
import os
import subprocess
import sys

WIDTH, PANEL, LEFT, RIGHT = 1000, 300, 70, 30


def table(lint, levels):
    out = subprocess.run([lint, "--difficulty", levels], check=True, capture_output=True,
                         text=True).stdout
    rows = [line.split() for line in out.splitlines() if line.split() and line.split()[0].isdigit()]
    return {
        "level": [int(r[0]) for r in rows],
        "tiles": [float(r[1]) for r in rows],
        "fullest": [int(r[2]) for r in rows],
        "class": [float(r[4]) for r in rows],
        "rare": [float(r[5].rstrip("%")) for r in rows],
    }


def panel(svg, top, title, levels, series, ymax, ticks):
    y_top, y_bottom = top + 40, top + PANEL - 30
    first, last = levels[0], levels[-1]

    def x(level):
        return LEFT + (level - first) * (WIDTH - LEFT - RIGHT) / max(1, last - first)

    def y(value):
        return y_bottom - value * (y_bottom - y_top) / ymax

    svg.append(f'<text x="{LEFT}" y="{top + 25}" font-size="16">{title}</text>')
    for v in ticks:
        svg.append(f'<line x1="{LEFT}" y1="{y(v)}" x2="{WIDTH - RIGHT}" y2="{y(v)}" '
                   f'stroke="#e3e3e3"/><text x="{LEFT - 8}" y="{y(v) + 4}" '
                   f'text-anchor="end">{v:g}</text>')
    for level in range(first, last + 1, 5):
        svg.append(f'<line x1="{x(level)}" y1="{y_bottom}" x2="{x(level)}" y2="{y_bottom + 5}" '
                   f'stroke="#333"/><text x="{x(level)}" y="{y_bottom + 19}" '
                   f'text-anchor="middle">{level}</text>')
    svg.append(f'<line x1="{LEFT}" y1="{y_bottom}" x2="{WIDTH - RIGHT}" y2="{y_bottom}" '
               f'stroke="#333"/>')
    legend = WIDTH - RIGHT - 340
    for i, (name, values, colour, dash) in enumerate(series):
        points = " ".join(f"{x(l):.1f},{y(v):.1f}" for l, v in zip(levels, values))
        svg.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                   f'stroke-width="2.4" stroke-dasharray="{dash}"/>')
        if not dash:  # the main series gets a dot a level
            svg += [f'<circle cx="{x(l):.1f}" cy="{y(v):.1f}" r="3" fill="{colour}"/>'
                    for l, v in zip(levels, values)]
        lx = legend + i * 170
        svg.append(f'<line x1="{lx}" y1="{top + 21}" x2="{lx + 28}" y2="{top + 21}" '
                   f'stroke="{colour}" stroke-width="3" stroke-dasharray="{dash}"/>'
                   f'<text x="{lx + 34}" y="{top + 25}">{name}</text>')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    t = table(sys.argv[1], os.path.join(root, "content", "levels"))
    height = 2 * PANEL + 30
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
           f'font-family="DejaVu Sans" font-size="13"><rect width="100%" height="100%" '
           f'fill="white"/>']
    panel(svg, 0, "Tiles a stage (mean of stages and languages)", t["level"],
          [("mean", t["tiles"], "#3b6fd8", ""), ("fullest stage", t["fullest"], "#9bb5ec", "6,4")],
          21, [0, 5, 10, 15, 20])
    panel(svg, PANEL, "English words: SCOWL class (10 common .. 95 rare)",
          t["level"], [("mean class", t["class"], "#d8663b", ""),
                       ("% past class 50", t["rare"], "#e8b09a", "6,4")],
          max(55, max(t["class"] + t["rare"]) + 5), [0, 10, 20, 30, 40, 50])
    svg.append(f'<text x="{WIDTH / 2}" y="{height - 12}" text-anchor="middle">'
               f'level (counted from 0)</text></svg>')
    out = os.path.join(root, "docs", "screenshots", "difficulty_curve.png")
    subprocess.run(["rsvg-convert", "-o", out], input="\n".join(svg).encode(), check=True)
    print(f"difficulty curve of {len(t['level'])} levels written")


if __name__ == "__main__":
    main()
