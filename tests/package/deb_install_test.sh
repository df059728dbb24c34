#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (scripts/package.sh deb), checks its desktop
# entry, AppStream metainfo and the package itself with Debian's validators, installs it with
# apt, starts the installed /usr/bin/spanlet on a virtual display with a window manager, waits
# for its window, closes it as a user would (Alt+F4) and checks that it ends cleanly having
# saved its settings, then removes the package again. Packages that the install pulled in are
# removed too, so the machine is left as it was.
#
# Installing needs root; without it, or with a spanlet package already installed (which the
# test would replace), it reports a skip (exit 77) with the reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
skip() {
  echo "deb-install: skipped: $*"
  exit 77
}
fail() {
  echo "deb-install: FAILED: $*" >&2
  exit 1
}
step() { echo "deb-install: $*"; }

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
if dpkg-query -W -f='${Status}' spanlet 2>/dev/null | grep -q "ok installed"; then
  skip "a spanlet package is already installed; this test would replace and remove it"
fi
for tool in dpkg-deb lintian desktop-file-validate appstreamcli apt-get Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d /tmp/spanlet-deb.XXXXXX)
pids=()
installed=no
cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ "$installed" = yes ]; then
    step "removing the package and what its install pulled in"
    dpkg-query -W -f='${binary:Package}\n' | LC_ALL=C sort >"$work/after"
    mapfile -t added < <(LC_ALL=C comm -13 "$work/before" "$work/after")
    apt-get remove -y -qq -o DPkg::Lock::Timeout=120 "${added[@]}" >"$work/remove.log" 2>&1 ||
      { cat "$work/remove.log" >&2; status=1; }
    dpkg-query -W -f='${binary:Package}\n' | LC_ALL=C sort >"$work/final"
    if ! cmp -s "$work/before" "$work/final"; then
      echo "deb-install: the installed packages differ from before the test:" >&2
      diff "$work/before" "$work/final" >&2 || true
      status=1
    fi
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

step "building the package"
scripts/package.sh deb >"$work/package.log" 2>&1 || { cat "$work/package.log" >&2; exit 1; }
version=$(sed -n 's/^project(Spanlet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=$root/build/package/spanlet_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"

step "validating its desktop entry and AppStream metainfo"
dpkg-deb -x "$deb" "$work/tree"
desktop=$(ls "$work"/tree/usr/share/applications/*.desktop)
metainfo=$(ls "$work"/tree/usr/share/metainfo/*.metainfo.xml)
# desktop-file-validate fails only on errors; its warnings and hints count here too.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --strict "$metainfo" ||
  fail "appstreamcli validate found issues"
# The metainfo, the desktop entry it launches and the icon that entry names, together.
appstreamcli validate-tree --no-net --strict "$work/tree" ||
  fail "appstreamcli validate-tree found issues"

step "lintian"
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v "root privileges" "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"

step "installing it with apt"
dpkg-query -W -f='${binary:Package}\n' | LC_ALL=C sort >"$work/before"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$deb" \
  >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
[ -x /usr/bin/spanlet ] || fail "/usr/bin/spanlet is not there after the install"

step "starting the installed ruler on Xvfb"
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
# Xvfb takes the first free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
timeout 20 sh -c "until [ -s '$work/display' ]; do sleep 0.1; done" ||
  { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# A window manager of its own, whose only key is the usual close.
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
</openbox_config>
XML
openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
pids+=($!)
timeout 20 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  sleep 0.1; done' || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }

/usr/bin/spanlet >"$work/spanlet.log" 2>&1 &
spanlet_pid=$!
pids+=("$spanlet_pid")
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$spanlet_pid" 2>/dev/null |
  head -1) ||
  { cat "$work/spanlet.log" >&2; fail "no window of spanlet appeared within 20 s"; }
step "its window $window is up: $(xdotool getwindowgeometry "$window" | tr -s '\n ' ' ')"

step "closing it"
xdotool windowactivate --sync "$window" key alt+F4
(sleep 20 && kill "$spanlet_pid" && echo "deb-install: spanlet did not end within 20 s" >&2) &
watchdog=$!
pids+=("$watchdog")
status=0
wait "$spanlet_pid" || status=$?
kill "$watchdog" 2>/dev/null || true
[ "$status" -eq 0 ] || { cat "$work/spanlet.log" >&2; fail "spanlet ended with status $status"; }
settings=$XDG_CONFIG_HOME/spanlet/options.ini
# The settings file has Windows line ends, as on Windows.
keys=$({ tr -d '\r' 2>/dev/null <"$settings" || true; } |
  sed -n 's/^\(Style\|Left\|Top\|Width\|Height\|Direction\)=.*/\1/p' | LC_ALL=C sort | tr '\n' ' ')
[ "$keys" = "Direction Height Left Style Top Width " ] ||
  { cat "$work/spanlet.log" >&2; fail "the close saved no settings to $settings (keys: $keys)"; }
step "it ended with status 0 and saved its six settings to $settings"
