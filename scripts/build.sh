#!/usr/bin/env bash
# Builds the program for 32- and 64-bit Windows (build/win32, build/win64) and the native tree
# (build/native): the unit tests and the Linux ruler, with the checks of both Windows builds and
# the Linux end-to-end tests registered.
#
#   scripts/build.sh [windows]     "windows": only the two Windows builds
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
for arch in win32:i686 win64:x86_64; do
  dir=build/${arch%%:*}
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-${arch##*:}.cmake" >/dev/null
  cmake --build "$dir"
done
[ "${1:-}" = windows ] && exit 0
cmake -S . -B build/native -G Ninja -DSPANLET_WIN_BUILD_DIRS="build/win32;build/win64" >/dev/null
cmake --build build/native
