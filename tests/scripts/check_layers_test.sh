#!/usr/bin/env bash
# The layer check passes on the tree and fails on each kind of fault, laid
# in a copy of a tiny tree.
set -euo pipefail
check=$1/scripts/check_layers.sh
bash "$check" "$1"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
lay() {  # a clean two-layer tree
  rm -rf "$tmp/src" && mkdir -p "$tmp/src/platform" "$tmp/src/ui"
  echo '#include "platform/a.h"' >"$tmp/src/platform/a.cpp"
  echo '#include "platform/a.h"' >"$tmp/src/ui/b.cpp"
  printf 'rq_library(platform)\nrq_library(ui rq_platform)\n' >"$tmp/CMakeLists.txt"
}
expect_fail() {  # what, expected message
  if out=$(bash "$check" "$tmp" 2>&1); then echo "FAIL: $1 passed the check"; exit 1; fi
  grep -qF "$2" <<<"$out" || { echo "FAIL: $1: $out"; exit 1; }
}

lay
bash "$check" "$tmp" || { echo "FAIL: a clean tree fails"; exit 1; }

lay; echo '  #include "ui/b.h"' >>"$tmp/src/platform/a.cpp"
expect_fail "an include up a layer" "src/platform may not include ui/ (in platform/a.cpp)"

lay; mkdir "$tmp/src/data" && echo '#include "ui/b.h"' >"$tmp/src/data/c.cpp"
expect_fail "data drawing on the screen" "src/data may not include ui/ (in data/c.cpp)"

lay; mkdir "$tmp/src/export" && echo '#include "app/b.h"' >"$tmp/src/export/c.h"
expect_fail "export including app" "src/export may not include app/"

lay; mkdir "$tmp/src/extra"
expect_fail "a folder without a layer" "src/extra has no layer"

lay; echo 'rq_library(install rq_ui)' >>"$tmp/CMakeLists.txt"; mkdir "$tmp/src/install"
echo '#include "platform/a.h"' >"$tmp/src/install/d.cpp"
expect_fail "a link no include asks for" "rq_install links rq_ui, but no file in src/install includes ui/"
echo ok
