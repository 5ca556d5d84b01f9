#!/usr/bin/env python3
"""The boundary check on a small tree: what it must find, and what it must let be."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("system_boundary.py")

FILES = {
    # Each line ending in "// found" must be reported, and no other.
    "engine/core/Bad.cpp": """#include <unistd.h>  // found
#include <sys/stat.h>  // found
#include <thread>  // found
#include <curl/curl.h>  // found
#include <fstream>
void F() {
    const char* home = std::getenv("HOME");  // found
    ::fsync(3);  // found
    flock(3, 0);  // found
    std::ofstream out("x");  // found
    FILE* f = fopen("x", "wb");  // found
    std::rename("a", "b");  // found
    fs::rename(a, b, ec);  // found
    curl_easy_init();  // found
    std::ifstream in("x");
    FILE* r = fopen("x", "rb");
    SDL_getenv("SDL_VIDEODRIVER");
    settings.rename(1);
}
""",
    "Scripts/Quiet.cpp": """// The file is renamed over the old one, fsync'd; getenv("X") is not called here.
/* std::ofstream out; #include <unistd.h> */
const char* kText = "call rename(a, b) and getenv(x)";
""",
    "Scenes/Start.h": """#include <spawn.h>  // found
""",
    # The platform layer, the tools and the tests may meet the system.
    "engine/platform/posix/Files.cpp": """#include <unistd.h>
void G() { ::fsync(1); ::rename("a", "b"); }
""",
    "tools/t/main.cpp": """#include <unistd.h>
std::ofstream out("x");
""",
}


def main():
    with tempfile.TemporaryDirectory() as root:
        expected = set()
        for rel, text in FILES.items():
            path = pathlib.Path(root, rel)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
            for number, line in enumerate(text.split("\n"), 1):
                if line.endswith("// found"):
                    expected.add(f"{rel}:{number}")
        run = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        found = {":".join(l.split(":")[:2]) for l in run.stderr.splitlines() if l.count(":") >= 2}
        ok = run.returncode == 1 and found == expected
        if not ok:
            print("exit", run.returncode, file=sys.stderr)
            print("missed:", sorted(expected - found), file=sys.stderr)
            print("wrongly found:", sorted(found - expected), file=sys.stderr)
            print(run.stderr, file=sys.stderr)
            return 1

        # A clean tree passes.
        for rel in list(FILES):
            if rel.startswith(("engine/core", "Scenes")):
                pathlib.Path(root, rel).unlink()
        clean = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        if clean.returncode != 0:
            print("a clean tree failed:", clean.stderr, file=sys.stderr)
            return 1
    print("the boundary check finds what meets the system and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main())
