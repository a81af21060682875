#!/usr/bin/env bash
# The Windows test stage: builds the Windows folder (scripts/build-windows.sh)
# and runs the Windows programs under Wine in tmux at 80 x 25 against the
# Linux build of the same tree (RQ_BUILD_DIR, default build/), on a Wine
# prefix of its own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${RQ_BUILD_DIR:-build}
windows=${RQ_WINDOWS_BUILD:-$root/build-windows}
bash scripts/setup.sh windows
RQ_WINDOWS_BUILD=$windows bash scripts/build-windows.sh >/dev/null

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON ${RQ_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target test_wine >/dev/null

prefix=$(mktemp -d /tmp/rq-wine-XXXXXX)
export WINEPREFIX=$prefix/wine WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
# Wine's first start makes the prefix; it takes about half a minute.
wineboot -i >/dev/null 2>&1

RQ_WINDOWS_DIST=$windows/dist "$build/tests/test_wine"
