#!/usr/bin/env bash
# The one set-up step of every command: checks that this Debian machine has
# what the command needs. Run as root it installs what is missing with
# apt-get; run as anyone else it prints the one install line and fails, so
# nothing gets configured half-way. Silent when nothing is missing.
#   bash scripts/setup.sh program   building and starting RQ
#   bash scripts/setup.sh tests     that, and the whole test suite with the
#                                   sanitizer and fuzz runs
#   bash scripts/setup.sh windows   cross-building the Windows programs with
#                                   MinGW-w64, their zip, and running them
#                                   and their tests under Wine
# The PDF and CUPS printers and rq_export --sqlite are optional: root gets
# them installed, anyone else builds without them when they are missing.
set -euo pipefail
what=${1:-tests}
case $what in
  program|tests|windows) ;;
  *) echo "usage: $0 program|tests|windows" >&2; exit 2 ;;
esac

have() { command -v "$1" >/dev/null 2>&1; }
# True when any of the paths (globs allowed) exists.
present() { compgen -G "$1" >/dev/null; }

# The installed clang's major version, or the one the clang package would
# bring when clang is not installed yet.
clang_major() {
  if have clang; then
    clang --version | sed -n '1s/.*clang version \([0-9]*\).*/\1/p'
  elif have apt-cache; then
    apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9]*\)$/\1/p' | head -n1
  fi
}

# The package holding libFuzzer for clang N: split out of the common
# package from clang 14 on.
fuzzer_package() {
  if apt-cache show "libclang-rt-$1-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$1-dev"
  else
    echo "libclang-common-$1-dev"
  fi
}

# The Windows build: MinGW-w64's C++ with POSIX threads (std::thread), its
# tools, Wine to run what it makes, zip for the folder, and for the tests
# GoogleTest's sources (built for Windows with the rest), tmux and CMake.
check_windows() {
  have x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64-posix)
  have x86_64-w64-mingw32-windres || need+=(binutils-mingw-w64-x86-64)
  have cmake || need+=(cmake)
  have make || need+=(make)
  have zip || need+=(zip)
  have wine || need+=(wine)
  present "/usr/lib/wine/wine64" || present "/usr/lib/*/wine/wine64" || need+=(wine64)
  present "/usr/src/googletest/CMakeLists.txt" || need+=(googletest)
  have tmux || need+=(tmux)
  # Wine merely recommends these: its spooler reaches the CUPS printers
  # through libcups, and its fixed-pitch printer font is Liberation Mono.
  present "/usr/lib/*/libcups.so.2" || need+=(libcups2)
  present "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf" || need+=(fonts-liberation)
}

# Fills need (required) and want (optional) with the missing packages.
check() {
  need=() want=()
  if [ "$what" = windows ]; then
    check_windows
    return 0
  fi
  have g++ || need+=(g++)
  have make || need+=(make)
  have cmake || need+=(cmake)
  present "/usr/include/ncursesw/curses.h" && present "/usr/lib/*/libncursesw.so" || need+=(libncurses-dev)
  present "/usr/include/hpdf.h" || want+=(libhpdf-dev)
  present "/usr/include/cups/cups.h" || want+=(libcups2-dev)
  present "/usr/include/sqlite3.h" || want+=(libsqlite3-dev)
  [ "$what" = tests ] || return 0

  present "/usr/include/gtest/gtest.h" && present "/usr/lib/*/libgtest.a" || need+=(libgtest-dev)
  have tmux || need+=(tmux)
  have clang++ || need+=(clang)
  local n
  n=$(clang_major)
  if [ -n "$n" ] && ! present "/usr/lib/llvm-$n/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a"; then
    need+=("$(fuzzer_package "$n")")
  fi
  have cupsd || need+=(cups)
  present "/usr/lib/cups/backend/cups-pdf" || need+=(printer-driver-cups-pdf)
  have pdftotext && have pdfinfo || need+=(poppler-utils)
  locale -a 2>/dev/null | grep -qix 'c\.utf-\?8' || need+=(locales)
}

check
if [ "$(id -u)" != 0 ]; then
  [ ${#need[@]} -eq 0 ] && exit 0
  echo "Missing packages; install them and run this again:" >&2
  echo "sudo apt-get install -y ${need[*]}${want[*]:+ ${want[*]}}" >&2
  exit 1
fi
[ ${#need[@]} -eq 0 ] && [ ${#want[@]} -eq 0 ] && exit 0
if ! have apt-get; then
  echo "Missing packages and no apt-get to install them: ${need[*]}${want[*]:+ ${want[*]}}" >&2
  [ ${#need[@]} -eq 0 ] && exit 0
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${need[@]}" "${want[@]}"
# clang's version is known only once clang is in: its libFuzzer comes second.
check
if [ ${#need[@]} -gt 0 ] || [ ${#want[@]} -gt 0 ]; then
  apt-get install -y -q --no-install-recommends "${need[@]}" "${want[@]}"
  check
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "Still missing after apt-get install: ${need[*]}" >&2
  exit 1
fi
