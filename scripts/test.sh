#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite; then the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and
# each fuzz target for FUZZ_SECONDS (default 60) over its seeds (build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
export JOBS
bash scripts/deps.sh
bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$JOBS"

# Debug keeps the sanitized build quick to compile; the benchmarks measure nothing here.
BUILD_DIR=build-asan bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DWENDRA_SANITIZE=ON \
  -DWENDRA_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

bash scripts/fuzz.sh
