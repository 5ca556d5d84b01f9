#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run ("play") or to build and run every
# test ("test"), or what the clean-machine build of the Debian packages needs ("clean-root"),
# when any is missing; "web" adds what the browser build and its tests need (emscripten, the tools
# to unpack Debian source packages, chromium, fonttools to cut the font down). Uses sudo when not
# root.
set -euo pipefail

build_pkgs=(
  build-essential cmake ninja-build pkg-config git
  libicu-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libzip-dev libjpeg-dev libpng-dev zlib1g-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  fonts-dejavu-core libfontconfig-dev
)
test_pkgs=(
  clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime xvfb xdotool python3 imagemagick
  librsvg2-bin openbox x11-utils desktop-file-utils appstream lintian fakeroot dpkg-dev
  libhunspell-dev hunspell-en-us hunspell-fr hunspell-ru hunspell-es hunspell-pt-br
  hunspell-de-de hunspell-it
)
web_pkgs=(emscripten dpkg-dev xz-utils chromium nodejs fonttools)

want=("${build_pkgs[@]}")
if [ "${1:-play}" = test ]; then want+=("${test_pkgs[@]}"); fi
if [ "${1:-play}" = web ]; then want+=("${web_pkgs[@]}"); fi
if [ "${1:-play}" = clean-root ]; then want+=(debootstrap python3 lintian); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ "${1:-play}" = web ] && ! command -v npm >/dev/null; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

# QUORNA_DEPS_LOG: the package manager's own output goes to that file (play.sh), this script
# saying in one line what it installs.
echo "Installing the Debian packages it needs: ${missing[*]}"
exec 3>&2
if [ -n "${QUORNA_DEPS_LOG:-}" ]; then exec >>"$QUORNA_DEPS_LOG" 2>&1; fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another apt (an update running in the background, a second build) holds the package manager's
# lock for a while: wait for it rather than fail. apt-get waits for dpkg's lock on its own; the
# package lists' lock of `update` it does not, so that one is tried again for up to ten minutes.
apt_get=($sudo apt-get -o DPkg::Lock::Timeout=600)
for try in $(seq 1 40); do
  if out=$("${apt_get[@]}" update -qq 2>&1); then break; fi
  if [ "$try" -eq 40 ] || ! grep -q 'Could not get lock' <<<"$out"; then
    echo "$out" >&2
    exit 1
  fi
  if [ "$try" -eq 1 ]; then echo "Waiting for another package manager to finish..." >&3; fi
  sleep 15
done
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
