#!/usr/bin/env bash
# Cross-builds the Windows console programs with MinGW-w64, statically
# linked, and lays out build-windows/dist/ (RQ_104A.EXE, INSTALL.EXE,
# RQ_EXPORT.EXE, the manual and the two colour files) and its zip,
# build-windows/rollquill-windows.zip. RQ_WINDOWS_BUILD names another build
# folder; options after the command go to CMake (the test stage passes
# -DBUILD_TESTING=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RQ_WINDOWS_BUILD:-$root/build-windows}
bash "$root/scripts/setup.sh" windows
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build/rollquill-windows.zip"
(cd "$build" && zip -qr rollquill-windows.zip dist)
echo "Windows folder: $build/dist"
echo "Its zip: $build/rollquill-windows.zip"
