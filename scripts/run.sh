#!/usr/bin/env bash
# Builds Spanlet and runs it. On a desktop (DISPLAY set) the ruler opens there under Wine.
# Without a display it runs on a virtual one, saves a screenshot and prints where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
scripts/build.sh windows >/dev/null
# The 32-bit program runs natively where the kernel runs 32-bit code, else under qemu-i386;
# where neither works, the 64-bit build stands in.
mode=$(python3 scripts/wine32.py)
exe=build/win32/app/spanlet.exe
if [ -z "$mode" ]; then
  echo "run: this machine cannot run 32-bit programs; running the 64-bit build"
  exe=build/win64/app/spanlet.exe
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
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
exec python3 scripts/show.py "$exe" build/spanlet-screenshot.png
