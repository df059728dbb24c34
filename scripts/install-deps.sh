#!/usr/bin/env bash
# Installs what Spanlet needs on Debian 12, and nothing that is already there. Run as root.
#
#   scripts/install-deps.sh               everything building and testing needs (scripts/test.sh)
#   scripts/install-deps.sh run           what building and running the Linux ruler needs
#   scripts/install-deps.sh run-windows   what building and running the Windows ruler needs
#
# With "run" and "run-windows", the virtual display (Xvfb and its helpers) is installed only
# when there is no display to show the ruler on.
set -euo pipefail
profile=${1:-all}

# Building and running the native Linux ruler: Qt 6 Widgets, the X protocol libraries it asks
# for device pixels, and the font it draws with.
linux_run=(cmake ninja-build g++ make pkgconf python3 qt6-base-dev libxcb1-dev libxcb-randr0-dev
  libxcb-xinput-dev
  fonts-dejavu-core)
# Building and running the Windows program: cross compilers for 32- and 64-bit Windows, and
# Wine (both halves). The X libraries that Wine's display driver loads, for each half: without
# them cursors, text and the screen's modes differ between the 32- and the 64-bit program.
windows_run=(cmake ninja-build python3 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 wine wine64 wine32:i386 fonts-wine libx11-6
  libxfixes3 libxcursor1 libxi6 libxrandr2 libxrender1 libxinerama1 libxcomposite1 libxxf86vm1
  libxcursor1:i386 libxi6:i386 libxrandr2:i386 libxrender1:i386 libxfixes3:i386
  libxinerama1:i386 libxcomposite1:i386 libxxf86vm1:i386)
# A virtual X display, input and screenshots; for the Linux ruler a window manager and a
# notification area (XEmbed) too.
virtual_display=(xvfb xdotool imagemagick x11-utils)
linux_desktop=(openbox trayer)

all=(
  "${linux_run[@]}" "${windows_run[@]}" "${virtual_display[@]}" "${linux_desktop[@]}"
  # native unit tests, benchmarks, sanitizer and fuzzing runtimes
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # two monitors side by side for the tests of screens and taskbar edges: Xorg with its dummy
  # driver, arranged with xrandr, the work area set with xprop
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # on Wayland: headless KWin, mutter and sway with XWayland, each on a session bus of its own,
  # Qt's Wayland platform (for a user who chooses it), and Debian's Python bindings for D-Bus
  kwin-wayland mutter sway xwayland dbus-daemon qt6-wayland python3-gi
  # the screenshot portal that the measure tool takes its picture from there: on sway wlroots'
  # backend (grim takes the screenshot; PipeWire must run for it to start) with GTK's for the
  # access checks; on KWin KDE's backend, whose dialogs need Plasma's QML modules
  xdg-desktop-portal xdg-desktop-portal-wlr grim pipewire xdg-desktop-portal-gtk
  xdg-desktop-portal-kde plasma-workspace qml-module-org-kde-kirigami2
  qml-module-qtquick-controls2 qml-module-qtquick-layouts
  # release packages: the zip, and the Debian package with its dependencies found from the
  # program (dpkg-shlibdeps; file, which CPack asks which files are programs) and its checks
  zip dpkg-dev file lintian desktop-file-utils appstream
)

# A display the ruler can open on: DISPLAY names one that answers.
have_display() {
  [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null && xdpyinfo >/dev/null 2>&1
}

# Whether the kernel runs 32-bit programs: a 93-byte i386 program that only exits.
runs_32bit() {
  local probe
  probe=$(mktemp)
  echo "f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAAAAAAAAAAAAADQAIAABAAAAAAAAAAEAAAAAAAAAAIAECACABAhdAAAAXQAAAAUAAAAAEAAAMdu4AQAAAM2A" |
    base64 -d >"$probe"
  chmod +x "$probe"
  local ok=0
  "$probe" 2>/dev/null || ok=1
  rm -f "$probe"
  return "$ok"
}

needs_qemu=
case "$profile" in
  all)
    packages=("${all[@]}")
    needs_qemu=1
    ;;
  run)
    packages=("${linux_run[@]}")
    have_display || packages+=("${virtual_display[@]}" "${linux_desktop[@]}")
    ;;
  run-windows)
    packages=("${windows_run[@]}")
    have_display || packages+=("${virtual_display[@]}")
    # qemu-i386 only where the kernel cannot run Wine's 32-bit side itself.
    runs_32bit || needs_qemu=1
    ;;
  *)
    sed -n '2,9p' "$0" >&2
    exit 2
    ;;
esac

# Wine's 32-bit side runs under qemu-i386 on kernels that cannot run 32-bit code themselves
# (IA32 emulation off); the e2e harness uses it only there. Debian 12's own qemu 7.2 needs over
# a minute to start one Wine process, so it comes from backports, version 10 or later.
qemu_package=qemu-user
# shellcheck source=/dev/null
qemu_release=$( (. /etc/os-release && echo "$VERSION_CODENAME") 2>/dev/null ||
  echo bookworm)-backports
qemu_min_version=1:10

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ -n "$needs_qemu" ]; then
  qemu_version=$(dpkg-query -W -f='${Status} ${Version}' "$qemu_package" 2>/dev/null |
    sed -n 's/^install ok installed //p' || true)
  if [ -z "$qemu_version" ] || dpkg --compare-versions "$qemu_version" lt "$qemu_min_version"; then
    missing+=("$qemu_package/$qemu_release")
  fi
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing ${missing[*]}; run this as root to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
# Wine's 32-bit half comes from Debian's i386 architecture.
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' &&
  ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
if [ -n "$needs_qemu" ] &&
  ! grep -rqsE "^[^#]*[[:space:]]$qemu_release([[:space:]]|$)" /etc/apt/sources.list \
    /etc/apt/sources.list.d/; then
  echo "deb http://deb.debian.org/debian $qemu_release main" \
    >"/etc/apt/sources.list.d/$qemu_release.list"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
