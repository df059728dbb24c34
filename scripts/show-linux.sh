#!/usr/bin/env bash
# Runs the Linux ruler on a virtual display (Xvfb with openbox and trayer as the notification
# area), with a settings folder of its own, and saves two screenshots: the ruler as it first
# starts, and turned vertical by its F key.
#
#   scripts/show-linux.sh PROGRAM OUTPUT-PREFIX    (writes PREFIX.png and PREFIX-vertical.png)
set -euo pipefail
program=$(realpath "$1")
prefix=$2
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 number <&"$fd" || { echo "show-linux: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number" XDG_CONFIG_HOME="$work/config" HOME="$work"
unset WAYLAND_DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
trayer --edge bottom --height 30 --SetDockType true >"$work/trayer.log" 2>&1 &
pids+=($!)

"$program" >"$work/spanlet.log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "${pids[-1]}" --name '^Spanlet$' |
  head -1)

# A screenshot once two grabs a moment apart are alike: the window is painted.
settled_shot() {
  local last="" now
  for _ in $(seq 100); do
    now=$(import -window root -depth 8 rgb:- | md5sum)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.1
  done
  import -window root "$1"
}
settled_shot "$prefix.png"
xdotool windowactivate --sync "$window" 2>/dev/null || true
for _ in $(seq 100); do
  [ "$(xdotool getwindowfocus)" = "$window" ] && break
  sleep 0.05
done
xdotool key f
settled_shot "$prefix-vertical.png"
echo "Spanlet ran on a virtual display; screenshots: $prefix.png $prefix-vertical.png"
