#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# while from a copy of its seed corpus. Exits non-zero on any crash.
# FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
seconds=${FUZZ_SECONDS:-30}
bash scripts/setup.sh tests
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DRQ_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target rq_fuzz

status=0
for corpus in fuzz/corpus/*/; do
  target=fuzz_$(basename "$corpus")
  exe="$build/fuzz/$target"
  if [[ ! -x $exe ]]; then
    echo "$target: not built" >&2
    status=1
    continue
  fi
  work="$build/fuzz-run/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -r "$corpus"/. "$work/corpus/"
  log="$work/log.txt"
  if "$exe" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    echo "$target: ${runs:-?} runs, no crash"
  else
    echo "$target: CRASH (log $log, inputs in $work/artifacts)" >&2
    tail -n 40 "$log" >&2
    status=1
  fi
done
exit $status
