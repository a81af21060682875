#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan and runs the whole test suite there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
bash scripts/setup.sh tests
cmake -S . -B "$build" -DRQ_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  ${RQ_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
# Leaks are reported too; a fault in any test fails the run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
