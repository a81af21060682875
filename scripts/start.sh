#!/usr/bin/env bash
# Builds the program and starts it on the sample district: a fresh data
# folder with the FALL26 master calendar, five classes with students and
# six weeks of attendance. RQ_DATA_DIR names the folder to use instead; the
# sample district is laid there only when it holds no class files yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RQ_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh" program
# A build folder already configured is only brought up to date. A fresh one
# leaves the tests out, so the program needs nothing the tests need.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target rq_main rq_make_sample >/dev/null
data=${RQ_DATA_DIR:-$(mktemp -d /tmp/rollquill-XXXXXX)}
mkdir -p "$data"
if ! compgen -G "$data/*.[gG]*" >/dev/null; then
  "$build/tools/rq_make_sample" "$data" >/dev/null
fi
echo "Data folder: $data"
cd "$data"
exec "$build/RQ"
