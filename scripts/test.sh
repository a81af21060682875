#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RQ_BUILD_DIR:-build}
bash scripts/setup.sh tests
# RQ_CMAKE_ARGS adds options (CI: -DRQ_WERROR=ON).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON ${RQ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
# Every test's output is kept in ctest.xml, for CI's log of figures.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --output-junit ctest.xml
