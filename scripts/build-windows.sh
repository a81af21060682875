#!/usr/bin/env bash
# Cross-builds the Windows console programs with MinGW-w64, statically
# linked, and lays out build-windows/dist/ (RQ_104A.EXE, INSTALL.EXE,
# RQ_EXPORT.EXE, RQ_IMPORT.EXE, RQ_RESTORE.EXE, the manual, README.TXT and
# the two colour files) and its zip, build-windows/rollquill-windows.zip,
# whose top folder is Rollquill. RQ_WINDOWS_BUILD names another build
# folder; options after the command go to CMake (the test stage passes
# -DBUILD_TESTING=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RQ_WINDOWS_BUILD:-$root/build-windows}
bash "$root/scripts/setup.sh" windows
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
# The zip's one top folder is Rollquill, so it unpacks into a folder of
# that name wherever it is opened.
rm -rf "$build/rollquill-windows.zip" "$build/zip"
mkdir -p "$build/zip"
cp -r "$build/dist" "$build/zip/Rollquill"
(cd "$build/zip" && zip -qr ../rollquill-windows.zip Rollquill)
rm -rf "$build/zip"
echo "Windows folder: $build/dist"
echo "Its zip: $build/rollquill-windows.zip"
