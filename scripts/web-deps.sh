#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image with libpng and libjpeg-turbo,
# SDL2_ttf with freetype and harfbuzz, SDL2_mixer with its built-in OGG decoder, libzip, zlib,
# ICU's common library with stub data) from Debian's own source packages, with Debian's
# emscripten, into a cache outside the clone keyed by the versions and the flags:
#   ${QUORNA_WEB_DEPS_CACHE:-~/.cache/quorna/web-deps}/<key>/{prefix,emcache}
# A cache that is there is used as it is; the last line printed is the prefix.
#
#   scripts/web-deps.sh            build when missing, print the prefix
#   scripts/web-deps.sh --key      print the key only
#
# Debian ships no emscripten ports and its emscripten cache is frozen, so nothing here may ask
# emcc for a port (-sUSE_*): everything is linked by path from the prefix, and emcc works on a
# writable copy of the cache.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

# Source package versions, pinned. The security pocket's newer zlib and libpng are not always
# downloadable with apt-get source, so the pins are the versions bookworm itself carries.
pkgs=(
  zlib=1:1.2.13.dfsg-1
  libpng1.6=1.6.39-2+deb12u5
  libjpeg-turbo=1:2.1.5-2
  libzip=1.7.3-1
  freetype=2.12.1+dfsg-5+deb12u4
  harfbuzz=6.0.0+dfsg-3
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  icu=72.1-3+deb12u1
)
cflags="-O2"
# Bumped whenever the way the libraries are built below changes, so caches of the old way go.
recipe=1

root="${QUORNA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorna/web-deps}"
jobs="${QUORNA_JOBS:-$(nproc)}"

bash "$here/deps.sh" web >&2

emver="$(emcc --version 2>/dev/null | head -n1)"
key="$(printf '%s\n' "${pkgs[@]}" "$cflags" "$emver" "recipe $recipe" | sha256sum | cut -c1-16)"
if [ "${1:-}" = --key ]; then echo "$key"; exit 0; fi

dir="$root/$key"
prefix="$dir/prefix"
if [ -f "$dir/complete" ]; then echo "$prefix"; exit 0; fi
# Two builds started together: the second waits for the first and uses what it made.
mkdir -p "$root"
exec 9>"$root/$key.lock"
flock 9
if [ -f "$dir/complete" ]; then echo "$prefix"; exit 0; fi

# emcc runs its JavaScript parts with node and needs Debian's node modules (acorn and friends);
# without them links fail, and configure scripts quietly take the wrong branch.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
log() { printf '[web-deps %(%H:%M:%S)T] %s\n' -1 "$*" >&2; }

rm -rf "$dir"
mkdir -p "$dir"
work="$dir/work"
mkdir -p "$work" "$prefix"

# A writable cache made of links to the packaged one: emcc may add files and takes its lock
# there, while the frozen libraries stay shared.
emcache="$dir/emcache"
cp -as /usr/share/emscripten/cache "$emcache"
rm -f "$emcache/cache.lock"
export EM_CACHE="$emcache"

# Source packages through a private apt configuration: the deb-src twins of the system's own
# entries, so the machine's apt setup is left as it is.
apt_dir="$dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list.d/system.list"
fi
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "$(id -un)";
EOF
export APT_CONFIG="$apt_dir/apt.conf"
log "fetching sources: ${pkgs[*]}"
apt-get update -qq
(cd "$work" && apt-get source -qq "${pkgs[@]}" >/dev/null)

srcdir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

export CFLAGS="$cflags" CXXFLAGS="$cflags"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""

cmake_lib() { # name srcdir [cmake args...]
  local name="$1" src="$2"
  shift 2
  log "$name"
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$work/$name.configure.log" 2>&1 || { tail -n 40 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
}

# zlib's configure falls back to vsprintf when its test link fails; that is a broken zlib, so
# stop rather than ship it.
log zlib
z="$(srcdir zlib)"
(cd "$z" && emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.configure.log" 2>&1)
grep -q 'Checking for vsnprintf() in stdio.h... Yes' "$work/zlib.configure.log" ||
  { echo "zlib: configure did not find vsnprintf (is emcc linking?)" >&2; exit 1; }
emmake make -C "$z" -j "$jobs" libz.a >"$work/zlib.build.log" 2>&1
emmake make -C "$z" install >/dev/null 2>&1

# CMake measures some type sizes wrongly under emcc (off_t came out as 9 bytes), so the sizes of
# wasm32 are given here.
cmake_lib libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
cmake_lib libjpeg-turbo "$(srcdir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
cmake_lib libzip "$(srcdir libzip)" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_DOC=OFF -DZLIB_ROOT="$prefix" \
  -DHAVE___INT8_LIBZIP=FALSE -DHAVE___INT16_LIBZIP=FALSE -DHAVE___INT32_LIBZIP=FALSE \
  -DHAVE___INT64_LIBZIP=FALSE \
  -DHAVE_INT8_T_LIBZIP=TRUE -DINT8_T_LIBZIP=1 -DHAVE_UINT8_T_LIBZIP=TRUE -DUINT8_T_LIBZIP=1 \
  -DHAVE_INT16_T_LIBZIP=TRUE -DINT16_T_LIBZIP=2 -DHAVE_UINT16_T_LIBZIP=TRUE -DUINT16_T_LIBZIP=2 \
  -DHAVE_INT32_T_LIBZIP=TRUE -DINT32_T_LIBZIP=4 -DHAVE_UINT32_T_LIBZIP=TRUE -DUINT32_T_LIBZIP=4 \
  -DHAVE_INT64_T_LIBZIP=TRUE -DINT64_T_LIBZIP=8 -DHAVE_UINT64_T_LIBZIP=TRUE -DUINT64_T_LIBZIP=8 \
  -DHAVE_SHORT_LIBZIP=TRUE -DSHORT_LIBZIP=2 -DHAVE_INT_LIBZIP=TRUE -DINT_LIBZIP=4 \
  -DHAVE_LONG_LIBZIP=TRUE -DLONG_LIBZIP=4 -DHAVE_LONG_LONG_LIBZIP=TRUE -DLONG_LONG_LIBZIP=8 \
  -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4
# freetype first without harfbuzz (harfbuzz needs freetype; SDL2_ttf takes both).
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_lib harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF \
  -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
  -DHB_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$cflags -DHB_NO_MT"
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
sdl_common=(-DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2_INCLUDE_DIR="$prefix/include/SDL2")
cmake_lib sdl2-image "$(srcdir libsdl2-image)" "${sdl_common[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DZLIB_ROOT="$prefix"
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" "${sdl_common[@]}" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON -DZLIB_ROOT="$prefix"
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" "${sdl_common[@]}" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# ICU: its config.sub does not know wasm32-unknown-emscripten (wasm32-unknown-linux works), and
# a cross build wants a configured native build beside it. Only the common library is built, with
# stub data: UTF conversion, case mapping and character properties are compiled into it and need
# no data file, so the native tools that build data are never needed either.
log "icu"
icu="$(srcdir icu)"
mkdir -p "$work/icu-native" "$work/icu-web/lib"
(cd "$work/icu-native" && env -u CFLAGS -u CXXFLAGS CC=gcc CXX=g++ "$icu/source/configure" \
  --disable-tests --disable-samples --disable-extras --disable-layoutex \
  >"$work/icu-native.configure.log" 2>&1 &&
  make config/icucross.mk config/icucross.inc >>"$work/icu-native.configure.log" 2>&1) ||
  { tail -n 40 "$work/icu-native.configure.log" >&2; exit 1; }
(cd "$work/icu-web" && emconfigure "$icu/source/configure" --host=wasm32-unknown-linux \
  --with-cross-build="$work/icu-native" --prefix="$prefix" --enable-static --disable-shared \
  --disable-tools --disable-tests --disable-samples --disable-extras --disable-layoutex \
  --disable-icuio --with-data-packaging=static \
  >"$work/icu-web.configure.log" 2>&1 &&
  emmake make -j "$jobs" -C stubdata >"$work/icu-web.build.log" 2>&1 &&
  emmake make -j "$jobs" -C common >>"$work/icu-web.build.log" 2>&1) ||
  { tail -n 40 "$work/icu-web.build.log" "$work/icu-web.configure.log" >&2; exit 1; }
mkdir -p "$prefix/include/unicode" "$prefix/lib"
cp "$icu/source/common/unicode/"*.h "$prefix/include/unicode/"
# The installed uconfig.h carries the configure-time settings in front of the header.
if [ -f "$work/icu-web/uconfig.h.prepend" ]; then
  cat "$work/icu-web/uconfig.h.prepend" "$icu/source/common/unicode/uconfig.h" \
    >"$prefix/include/unicode/uconfig.h"
fi
cp "$work/icu-web/lib/libicuuc.a" "$prefix/lib/"
cp "$work/icu-web/stubdata/libicudata.a" "$prefix/lib/" 2>/dev/null ||
  cp "$work/icu-web/lib/libicudata.a" "$prefix/lib/"

printf '%s\n' "${pkgs[@]}" >"$dir/versions"
rm -rf "$work" "$apt_dir"
touch "$dir/complete"
log "done: $prefix"
echo "$prefix"
