#!/usr/bin/env python3
"""Checks that debian/ is in step with the rest of the tree, where lintian cannot see it:
- one version everywhere: CMakeLists.txt, debian/changelog, packaging/changelog, the metainfo;
- every picture, sound and font of the tree under a debian/copyright paragraph of its own
  (the catch-all `Files: *` is for the code and text, not for art that may come from elsewhere);
- the desktop entry and the metainfo with their name and summary in the game's seven languages;
- every library and tool scripts/deps.sh installs for the build among the Build-Depends.
Prints one line a problem and exits 1 when it found any.
usage: debian_check.py SOURCE_DIR"""
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

LANGUAGES = ["fr", "ru", "es", "pt", "de", "it"]  # besides English, the untagged default
ART = {".png", ".jpg", ".jpeg", ".gif", ".webp", ".svg", ".ogg", ".wav", ".mp3", ".flac",
       ".ttf", ".otf", ".woff", ".woff2"}
# Packages deps.sh installs that a package build does not ask for by name: build-essential is
# implied, pkgconf stands in for pkg-config, and dh_auto_* drive make, not ninja.
NOT_BUILD_DEPENDS = {"build-essential", "git", "ninja-build", "pkg-config"}
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def paragraphs(text):
    """The fields of each paragraph of a deb822 file, continuation lines joined by newlines."""
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line and not line.startswith("#"):
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        yield fields


def dep5_regex(pattern):
    # In debian/copyright, * matches any run of characters, slashes too, and ? one character.
    return re.compile("".join(".*" if c == "*" else "." if c == "?" else re.escape(c)
                              for c in pattern) + r"\Z")


def tree_files(root):
    try:
        out = subprocess.run(["git", "-C", str(root), "ls-files", "--cached", "--others",
                              "--exclude-standard"], capture_output=True, text=True, check=True)
        names = out.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        names = [str(p.relative_to(root)) for p in root.rglob("*") if p.is_file()]
    return [n for n in names if (root / n).is_file() and not n.startswith(("build", "obj-"))]


def check_versions(root, problems):
    upstream = re.search(r"project\(Quorna VERSION ([0-9.]+)",
                         (root / "CMakeLists.txt").read_text()).group(1)
    debian = re.match(r"quorna \(([^)]+)\)", (root / "debian/changelog").read_text()).group(1)
    found = {
        "debian/changelog": debian.rsplit("-", 1)[0],
        "packaging/changelog":
            re.match(r"quorna \(([^)]+)\)", (root / "packaging/changelog").read_text()).group(1),
        "the metainfo's newest release": ET.parse(
            root / "packaging/org.quorna.Quorna.metainfo.xml").find("releases/release").get("version"),
    }
    if "-" not in debian:
        problems.append(f"debian/changelog: {debian} has no Debian revision (-1)")
    for where, version in found.items():
        if version != upstream:
            problems.append(f"{where}: version {version}, but CMakeLists.txt says {upstream}")


def check_copyright(root, problems):
    stanzas = [(f["Files"].split(), f) for f in paragraphs((root / "debian/copyright").read_text())
               if "Files" in f]
    for name in tree_files(root):
        if pathlib.PurePath(name).suffix.lower() not in ART:
            continue
        last = None
        for patterns, _ in stanzas:
            if any(dep5_regex(p).match(name) for p in patterns):
                last = patterns
        if last is None or last == ["*"]:
            problems.append(f"debian/copyright: {name} has no Files paragraph of its own")


def check_languages(root, problems):
    desktop = (root / "packaging/org.quorna.Quorna.desktop").read_text()
    for key in ("Name", "GenericName", "Comment"):
        for lang in LANGUAGES:
            if not re.search(rf"^{key}\[{lang}\]=\S", desktop, re.M):
                problems.append(f"the desktop entry has no {key}[{lang}]")
    component = ET.parse(root / "packaging/org.quorna.Quorna.metainfo.xml").getroot()
    for tag in ("name", "summary"):
        langs = {e.get(XML_LANG) for e in component.findall(tag) if (e.text or "").strip()}
        for lang in [None] + LANGUAGES:
            if lang not in langs:
                problems.append(f"the metainfo has no <{tag}> in {lang or 'English'}")


def check_build_depends(root, problems):
    control = next(paragraphs((root / "debian/control").read_text()))
    named = {re.split(r"[\s(\[<:]", d.strip(), 1)[0]
             for d in control["Build-Depends"].replace("\n", " ").split(",") if d.strip()}
    deps = (root / "scripts/deps.sh").read_text()
    build = re.search(r"^build_pkgs=\((.*?)\)", deps, re.M | re.S).group(1).split()
    for pkg in build:
        if pkg not in named and pkg not in NOT_BUILD_DEPENDS:
            problems.append(f"debian/control: {pkg} (in scripts/deps.sh) is not a Build-Depends")


def main():
    root = pathlib.Path(sys.argv[1])
    problems = []
    for check in (check_versions, check_copyright, check_languages, check_build_depends):
        check(root, problems)
    for p in problems:
        print(p, file=sys.stderr)
    sys.exit(1 if problems else 0)


main()
