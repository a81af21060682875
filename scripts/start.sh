#!/usr/bin/env bash
# Builds the program and starts it in a fresh data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target rq_main >/dev/null
data=${RQ_DATA_DIR:-$(mktemp -d /tmp/rollquill-XXXXXX)}
mkdir -p "$data"
echo "Data folder: $data"
cd "$data"
exec "$root/build/RQ"
