#!/usr/bin/env bash
# Installs what building and testing Spanlet needs on Debian 12, and nothing that is already
# there. Run as root.
set -euo pipefail

packages=(
  # native build and unit tests
  cmake ninja-build g++ make python3 libgtest-dev libgmock-dev libbenchmark-dev
  # sanitizer and fuzzing runtimes
  clang libclang-rt-14-dev
  # cross compilers for 32- and 64-bit Windows
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686
  binutils-mingw-w64-x86-64
  # running the program: Wine (both halves), a virtual X display, input and screenshots
  wine wine64 wine32:i386 fonts-wine libx11-6 libxfixes3 xvfb xdotool imagemagick x11-utils
  # release package
  zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing ${missing[*]}; run this as root to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"
