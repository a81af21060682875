#!/usr/bin/env bash
# The Windows test stage: builds the Windows folder and its zip
# (scripts/build-windows.sh) with the unit and flow tests for Windows in one
# MinGW build (build-wintest/, RQ_WINDOWS_TESTS names another), runs those
# tests under Wine, then the Windows programs
# under Wine in tmux at 80 x 25 against the Linux build of the same tree
# (RQ_BUILD_DIR, default build/), all on a Wine prefix of its own that is
# removed afterwards. It ends with one line of how many ran and passed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${RQ_BUILD_DIR:-build}
wintests=${RQ_WINDOWS_TESTS:-$root/build-wintest}
windows=$wintests
bash scripts/setup.sh windows
RQ_WINDOWS_BUILD=$wintests bash scripts/build-windows.sh -DBUILD_TESTING=ON >/dev/null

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

# Tests left out on Windows, each with a line on why; none today.
windows_only_failing=(
)
filter="-$(IFS=:; echo "${windows_only_failing[*]}")"  # "-" alone leaves none out
count() { sed -n "s/^\\[ *$1 *\\] \\([0-9]*\\) tests\\?[ .].*/\\1/p" <<<"$out" | tr -d '\r' | tail -1; }
ran=0 passed=0 skipped=0 failed=()
for test in "$wintests"/tests/test_*.exe; do
  if out=$(wine "$test" --gtest_brief=1 --gtest_filter="$filter" 2>&1); then
    :
  else
    failed+=("$(basename "$test" .exe)")
    printf '%s\n' "$out" | grep -a -v '^Running main()' >&2
  fi
  n=$(count =*) p=$(count PASSED) s=$(count SKIPPED)
  ran=$((ran + ${n:-0})) passed=$((passed + ${p:-0})) skipped=$((skipped + ${s:-0}))
done

RQ_WINDOWS_DIST=$windows/dist "$build/tests/test_wine"
echo "Windows tests under Wine: $ran ran, $passed passed, $skipped skipped${failed:+, failed in ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
