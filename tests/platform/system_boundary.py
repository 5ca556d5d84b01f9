#!/usr/bin/env python3
"""Fails when code outside the platform layer meets the operating system itself.

The engine (outside engine/platform/), Scripts/ and Scenes/ must ask engine/platform for files,
paths, the network, threads, the environment and the like. This looks through their C++ sources
for the system's and the network's headers, for the calls that the platform layer wraps, and for
files written without it; tools, tests, benchmarks and fuzz targets may do as they like.

    system_boundary.py SOURCE_FOLDER     # exit 0 when clean, 1 with one line per finding
"""
import pathlib
import re
import sys

CHECKED = ["engine", "Scripts", "Scenes"]
EXEMPT = ["engine/platform"]

HEADERS = re.compile(
    r"#\s*include\s*<\s*(unistd\.h|fcntl\.h|sys/[^>]*|spawn\.h|thread|pthread\.h|dirent\.h|"
    r"netdb\.h|arpa/[^>]*|netinet/[^>]*|curl/[^>]*|fontconfig/[^>]*|unicode/[^>]*)\s*>"
)
CALLS = [
    (re.compile(r"(?<![\w.>])(std::)?(secure_)?getenv\s*\("), "reads the environment (getenv)"),
    (re.compile(r"(?<![\w.>])(std::|::)?(setenv|unsetenv|putenv)\s*\("), "changes the environment"),
    (re.compile(r"(?<![\w.>])(::)?f(data)?sync\s*\("), "flushes a file itself (fsync)"),
    (re.compile(r"(?<![\w.>])(::)?flock\s*\("), "locks a file itself (flock)"),
    (re.compile(r"\bcurl_\w+\s*\("), "calls libcurl"),
    (re.compile(r"\bposix_spawnp?\s*\("), "starts a process"),
    (re.compile(r"\bstd::(thread|jthread)\b|\bstd::this_thread::sleep"), "uses a thread or sleeps"),
]
WRITES = [
    (re.compile(r"\b(std::)?ofstream\b"), "writes a file itself (ofstream)"),
    (re.compile(r"\bstd::fstream\b"), "writes a file itself (fstream)"),
    (re.compile(r"\bfopen\s*\([^;]*\"[^\"]*[wa+][^\"]*\""), "writes a file itself (fopen)"),
    (re.compile(r"(?<![\w.>])(std::|::|fs::|filesystem::)?rename\s*\("), "renames a file itself"),
]


def code_only(text):
    """The source with comments and string literals blanked, lines kept where they were."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def strings_blanked(line):
    return re.sub(r'"(\\.|[^"\\])*"', '""', line)


def findings(root):
    root = pathlib.Path(root)
    for top in CHECKED:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".hpp", ".cc", ".inl"):
                continue
            rel = path.relative_to(root).as_posix()
            if any(rel.startswith(e + "/") for e in EXEMPT):
                continue
            code = code_only(path.read_text(encoding="utf-8", errors="replace"))
            for number, line in enumerate(code.split("\n"), 1):
                if m := HEADERS.search(line):
                    yield f"{rel}:{number}: includes <{m.group(1)}>: ask engine/platform instead"
                    continue
                for pattern, what in WRITES:
                    # fopen's mode is a string: look before the strings are blanked.
                    if pattern.search(line if "fopen" in pattern.pattern else strings_blanked(line)):
                        yield f"{rel}:{number}: {what}: use engine/platform/Files.h"
                bare = strings_blanked(line)
                for pattern, what in CALLS:
                    if pattern.search(bare):
                        yield f"{rel}:{number}: {what}: ask engine/platform instead"


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    found = list(findings(sys.argv[1]))
    for f in found:
        print(f, file=sys.stderr)
    if found:
        print(f"{len(found)} place(s) outside engine/platform meet the system", file=sys.stderr)
        return 1
    print("engine/, Scripts/ and Scenes/ leave the system to engine/platform")
    return 0


if __name__ == "__main__":
    sys.exit(main())
