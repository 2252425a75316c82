#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for FUZZ_SECONDS
# (default 60) over its seeds in fuzz/corpus/<target>/; prints how many inputs each
# tried. A failing input is kept in build-fuzz/fuzz/work/<target>/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWENDRA_FUZZ=ON -DWENDRA_FUZZ_SECONDS="${FUZZ_SECONDS:-60}" -DWENDRA_BUILD_TESTS=OFF \
  -DWENDRA_BUILD_BENCH=OFF -DWENDRA_BUILD_DICTIONARY=OFF >/dev/null
cmake --build build-fuzz --target wendra_fuzz -j "$JOBS"
status=0
ctest --test-dir build-fuzz --output-on-failure -j "$JOBS" || status=$?
# libFuzzer's closing statistics, one line per target.
awk '/^[0-9]+\/[0-9]+ Test: / { target = $3 }
     /^stat::number_of_executed_units:/ { printf "%s: %s inputs\n", target, $2 }' \
  build-fuzz/Testing/Temporary/LastTest.log
exit "$status"
