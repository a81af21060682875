#!/usr/bin/env bash
# Fails when a source folder includes a folder above it, or links a library
# whose headers none of its files include. The table below is the one list
# of the layers: each folder with every folder its files may include. Read
# from it, lowest first ("a < b": b may include a):
#   platform < data < csv, ui
#   ui < print, install
#   csv, ui < records
#   records, print, install < file_procedures < calendar, attendance, reports
#   calendar, attendance, reports < students < app
#   calendar, reports < export (a program of its own beside app)
#   calendar, attendance < import (likewise)
#   import, export < companions < app
# Below is not always open: reports may not include records or csv (it
# reaches them through file_procedures), nor export install; nothing
# includes app, and only companions (the menu's Import and Export, which
# run the companions' own runs) includes export or import.
# platform holds the system under one interface in rooms (console, files,
# threads, program), each with posix/ and win32/ beside its shared files.
# data decodes, encodes and loads the files and holds the domain tables; it
# draws nothing. csv holds the one reading and writing of CSV text that the
# export and import programs share. records holds the backups, the journal
# and the restore that every procedure saving a file goes through. students
# (Find Student, one student's year) stands on both attendance and reports.
# export draws no screen.
# Usage: check_layers.sh [SOURCE_ROOT]   (default: this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

declare -A may=(
  [platform]=""
  [data]="platform"
  [ui]="data platform"
  [csv]="data platform"
  [print]="ui data platform"
  [install]="ui data platform"
  [records]="csv ui data platform"
  [file_procedures]="records csv print install ui data platform"
  [calendar]="records csv file_procedures print install ui data platform"
  [attendance]="records csv file_procedures print install ui data platform"
  [reports]="file_procedures print install ui data platform"
  [students]="records csv calendar attendance reports file_procedures print install ui data platform"
  [companions]="import export records csv calendar attendance reports file_procedures print install ui data platform"
  [app]="records csv calendar attendance reports students companions file_procedures print install ui data platform"
  [export]="records csv calendar reports file_procedures print ui data platform"
  [import]="records csv attendance calendar file_procedures print install ui data platform"
)

status=0
fail() { echo "check_layers: $*" >&2; status=1; }

# The folders each folder's files include, one "folder included" pair a line.
pairs=$(cd "$root/src" && grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' --include='*.h' --include='*.cpp' . |
  sed -E 's|^\./([^/]+)/.*#[[:space:]]*include[[:space:]]*"([a-z_]+)/$|\1 \2|' | grep -v '^\./' | sort -u || true)

for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  [[ -v may[$folder] ]] || fail "src/$folder has no layer; give it one in scripts/check_layers.sh"
done

while read -r folder included; do
  [ -n "$folder" ] || continue
  [ "$folder" = "$included" ] && continue
  [[ -v may[$folder] ]] || continue
  if [[ " ${may[$folder]} " != *" $included "* ]]; then
    where=$(cd "$root/src" && grep -lE "#[[:space:]]*include[[:space:]]*\"$included/" -r "$folder" | head -n3 | tr '\n' ' ')
    fail "src/$folder may not include $included/ (in ${where% })"
  fi
done <<<"$pairs"

# Each rq_library(NAME LIBS...) line links only folders NAME's files include.
while read -r name libs; do
  for lib in $libs; do
    dep=${lib#rq_}
    [ "$dep" = "$lib" ] && continue
    grep -qx "$name $dep" <<<"$pairs" || fail "rq_$name links $lib, but no file in src/$name includes $dep/"
  done
done < <(sed -nE 's/^[[:space:]]*rq_library\(([a-z_]+)([^)]*)\).*/\1 \2/p' "$root/CMakeLists.txt")

exit $status
