#!/usr/bin/env bash
# Builds Spanlet and runs it:
#
#   scripts/run.sh              the native Linux ruler
#   scripts/run.sh --windows    the Windows ruler under Wine
#
# On a desktop (DISPLAY set) the ruler opens there. Without a display it runs on a virtual one,
# saves screenshots to build/ and prints where they are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
case "${1:-}" in
  "") windows= ;;
  --windows) windows=1 ;;
  *)
    sed -n '2,8p' "$0" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh "run${windows:+-windows}"
on_desktop() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if [ -z "$windows" ]; then
  # A tree of its own without the tests, which need more than running does.
  cmake -S . -B build/run -G Ninja -DBUILD_TESTING=OFF >/dev/null
  cmake --build build/run --target spanlet >/dev/null
  if on_desktop; then exec build/run/linux/spanlet; fi
  exec scripts/show-linux.sh build/run/linux/spanlet build/spanlet-screenshot
fi

scripts/build.sh windows >/dev/null
# The 32-bit program runs natively where the kernel runs 32-bit code, else under qemu-i386;
# where neither works, the 64-bit build stands in.
mode=$(python3 scripts/wine32.py)
exe=build/win32/app/spanlet.exe
if [ -z "$mode" ]; then
  echo "run: this machine cannot run 32-bit programs; running the 64-bit build"
  exe=build/win64/app/spanlet.exe
fi
if on_desktop; then
  # Every Wine process starts through wine-start.sh, the way the tests start them.
  case "$mode:$exe" in
    qemu:*win32*)
      SPANLET_WINE_WRAPPER=scripts/with-qemu-i386.sh exec scripts/wine-start.sh \
        /usr/lib/wine/wine "$exe"
      ;;
    *:*win32*) exec scripts/wine-start.sh /usr/lib/wine/wine "$exe" ;;
    *) exec scripts/wine-start.sh /usr/lib/wine/wine64 "$exe" ;;
  esac
fi
exec python3 scripts/show.py "$exe" build/spanlet-windows-screenshot.png
