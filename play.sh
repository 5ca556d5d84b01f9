#!/usr/bin/env bash
# Builds the game and starts it with the bundled sample levels. Extra arguments go to the game
# (for example --data-dir DIR, --level N).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORNA_TESTS=OFF -DQUORNA_BENCH=OFF >/dev/null
cmake --build build --target quorna content_packages
exec ./build/quorna "$@"
