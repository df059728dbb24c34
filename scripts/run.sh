#!/usr/bin/env bash
# Builds Spanlet and runs it. On a desktop (DISPLAY set) the ruler opens there under Wine.
# Without a display it runs on a virtual one, saves a screenshot and prints where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
for arch in win32:i686 win64:x86_64; do
  dir=build/${arch%%:*}
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-${arch##*:}.cmake" >/dev/null
  cmake --build "$dir" >/dev/null
done
# The 32-bit program needs a machine that can run 32-bit code; otherwise run the 64-bit one.
exe=build/win32/app/spanlet.exe
if ! python3 -c "import sys; sys.path.insert(0, 'tests/e2e'); import harness; harness.loader_for('$exe')" 2>/dev/null; then
  echo "run: this machine cannot run 32-bit programs; running the 64-bit build"
  exe=build/win64/app/spanlet.exe
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  loader=$(python3 -c "import sys; sys.path.insert(0, 'tests/e2e'); import harness; print(harness.loader_for('$exe'))")
  exec "$loader" "$exe"
fi
exec python3 scripts/show.py "$exe" build/spanlet-screenshot.png
