#!/usr/bin/env bash
# The browser build. Installs what it needs (Debian's emscripten; the libraries are built once
# from Debian's source packages into a cache outside the clone, see scripts/web-deps.sh).
#
#   ./web.sh               build the static site into build-web/site/
#   ./web.sh serve [PORT]  build it, then serve it on http://127.0.0.1:PORT/ (8080)
#   ./web.sh test          the WebAssembly unit tests under node, and the game in headless
#                          Chromium (QUORNA_WEB_PACKAGES: a folder of level packages made already)
set -euo pipefail
cd "$(dirname "$0")"
jobs="${QUORNA_JOBS:-$(nproc)}"

prefix="$(bash scripts/web-deps.sh | tail -n1)"
export EM_CACHE="$(dirname "$prefix")/emcache"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

configure() { # build-dir [cmake args...]
  local dir="$1"
  shift
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORNA_WEB_DEPS="$prefix" \
    -DNODE_EXECUTABLE="$(command -v node)" "$@" >/dev/null
}

# The level packages the site serves come from the desktop's packer: a native build of the tools
# and the content (QUORNA_WEB_PACKAGES names a folder of packages already made).
packages() {
  if [ -n "${QUORNA_WEB_PACKAGES:-}" ]; then
    echo "$QUORNA_WEB_PACKAGES"
    return
  fi
  bash scripts/deps.sh play >&2
  cmake -S . -B build-web/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORNA_TESTS=OFF \
    -DQUORNA_BENCH=OFF >/dev/null
  cmake --build build-web/native -j "$jobs" --target content_packages >&2
  echo "$PWD/build-web/native/data/AssetBundles"
}

case "${1:-build}" in
  test)
    configure build-web-test -DQUORNA_TESTS=ON -DQUORNA_WEB_PACKAGES="$(packages)"
    cmake --build build-web-test -j "$jobs"
    # playwright-core for the browser tests, beside the build.
    mkdir -p build-web-test/browser
    cp tests/web/browser/package.json build-web-test/browser/
    (cd build-web-test/browser && npm install --no-package-lock --no-audit --no-fund --silent)
    (cd build-web-test && ctest --output-on-failure -j "$jobs")
    ;;
  build | serve)
    configure build-web -DQUORNA_TESTS=OFF -DQUORNA_WEB_PACKAGES="$(packages)"
    cmake --build build-web -j "$jobs" --target site
    echo "Site: build-web/site/"
    if [ "${1:-build}" = serve ]; then
      exec python3 web/serve.py build-web/site "${2:-8080}"
    fi
    ;;
  *)
    echo "usage: ./web.sh [serve [PORT] | test]" >&2
    exit 2
    ;;
esac
