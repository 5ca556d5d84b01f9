#!/usr/bin/env bash
# Builds and runs every test: the normal build, then a clang build with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh test
# QUORNA_JOBS sets how many build and test jobs run at once (default: one a processor).
jobs=${QUORNA_JOBS:-$(nproc)}

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"
(cd build-test && ctest --output-on-failure -j "$jobs")

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORNA_SANITIZE=ON -DQUORNA_FUZZ=ON -DQUORNA_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
