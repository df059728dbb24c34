#!/usr/bin/env bash
# The end-to-end display by hand: Xvfb with a Wine virtual desktop and taskbar, the same one
# that the e2e tests use, for looking at the program while working on it.
#
#   scripts/e2e-display.sh up [STATE]       start it (STATE: build/e2e-display by default)
#   scripts/e2e-display.sh down [STATE]     stop it
#   scripts/e2e-display.sh status [STATE]   print its environment, or "down"
#   scripts/e2e-display.sh run EXE [STATE]  run a Windows program in it until it ends
#
# After `up`, `. STATE/env.sh` sets DISPLAY and WINEPREFIX for xdotool, import or wine, and
# tests/e2e_win32 modules run against it:
#   cd tests/e2e_win32 && SPANLET_WIN_BUILD=... python3 -m unittest ...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
harness="$root/tests/e2e_win32/harness"  # the package's command line
default_state="$root/build/e2e-display"
case "${1:-}" in
  up | down | status) exec python3 "$harness" "$1" --state "${2:-$default_state}" ;;
  run) exec python3 "$harness" run "${2:?which exe?}" --state "${3:-$default_state}" ;;
  *)
    sed -n '2,12p' "$0" >&2
    exit 2
    ;;
esac
