#!/usr/bin/env bash
# The browser build's budget, run by hand: builds the site (./web.sh), loads it in headless
# Chromium as a phone (bench/web/budget.cjs: bytes until the language screen shows, the first
# level package, time to the first frame, the play screen's frames), then times the desktop's
# play-screen frame on the same machine (bench/play_frame.cpp) to set beside it.
#
#   scripts/web-budget.sh [--runs N] [--phone-network]
#
# Screenshots and budget.json go to build-web/budget/. QUORNA_BUDGET_NO_DESKTOP=1 skips the
# desktop's frames.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${QUORNA_JOBS:-$(nproc)}"

bash ./web.sh build
mkdir -p build-web/browser
cp tests/web/browser/package.json build-web/browser/
(cd build-web/browser && npm install --no-package-lock --no-audit --no-fund --silent)
NODE_PATH="$PWD/build-web/browser/node_modules" node bench/web/budget.cjs build-web/site \
  --out build-web/budget "$@"

if [ "${QUORNA_BUDGET_NO_DESKTOP:-}" = 1 ]; then exit 0; fi
bash scripts/deps.sh test >&2
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORNA_TESTS=OFF -DQUORNA_BENCH=ON \
  >/dev/null
if ! cmake --build build-bench -j "$jobs" --target bench_play_frame content_packages \
  >build-bench/budget-build.log 2>&1; then
  tail -n 30 build-bench/budget-build.log >&2
  exit 1
fi
echo "The desktop's play-screen frame (720x1280; offscreen software, and SDL's GL under Xvfb):"
filter='BM_PlayScreenFrame$|BM_PlayScreenStillFrame$|BM_GlPlayScreenFrame$'
xvfb-run -a -s "-screen 0 722x1312x24" build-bench/bench/bench_play_frame \
  --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
