#!/usr/bin/env bash
# Builds the release packages in build/package:
#   spanlet-<version>.zip          the 32- and 64-bit Windows programs, the README (with the notes
#                                  in docs/ it points to), the licence
#                                  and SHA256SUMS
#   spanlet_<version>_amd64.deb    the Linux ruler for Debian 12 (package name, the machine's
#                                  architecture), with its desktop entry, icons, AppStream
#                                  metainfo and manual page
# The same commit gives the same bytes: the executables carry no link time, and every file gets
# the commit's time.
#
#   scripts/package.sh [zip|deb]     only the one package named
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
only=${1:-}
case "$only" in "" | zip | deb) ;; *)
  echo "usage: scripts/package.sh [zip|deb]" >&2
  exit 2
  ;;
esac
version=$(sed -n 's/^project(Spanlet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
epoch=$(git log -1 --format=%ct 2>/dev/null || echo 0)
out=build/package
made=()

windows_zip() {
  local stage=$out/spanlet-$version
  for arch in win32:i686 win64:x86_64; do
    dir=build/package-${arch%%:*}
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-${arch##*:}.cmake" >/dev/null
    cmake --build "$dir" --target spanlet >/dev/null
  done
  rm -rf "$stage" "$stage.zip"
  mkdir -p "$stage"
  cp build/package-win32/app/spanlet.exe "$stage/spanlet.exe"
  cp build/package-win64/app/spanlet.exe "$stage/spanlet64.exe"
  mkdir -p "$stage/docs"
  cp README.md LICENSE "$stage/"
  # The measurements and reliability notes the README points to.
  cp docs/performance.md docs/reliability.md "$stage/docs/"
  (cd "$stage" && sha256sum spanlet.exe spanlet64.exe README.md LICENSE docs/performance.md \
    docs/reliability.md > SHA256SUMS)
  find "$stage" -exec touch -h -d "@$epoch" {} +
  # Sorted names, no extra attributes (-X), fixed times: nothing of the build machine gets in.
  (cd "$out" && find "spanlet-$version" -print | LC_ALL=C sort |
    TZ=UTC zip -q -X -D "$root/$out/spanlet-$version.zip" -@)
  made+=("spanlet-$version.zip")
}

# Debian's own build flags (hardening, and the source folder mapped to "." so that where the
# clone lies leaves no trace), without debug information, which the package strips anyway.
# SOURCE_DATE_EPOCH gives the commit's time to the files' dates, Qt's resource compiler and the
# package's archives alike.
debian_package() {
  local dir=build/package-linux
  export SOURCE_DATE_EPOCH=$epoch DEB_BUILD_MAINT_OPTIONS=hardening=+all
  export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
  # Only the program and its files are built; the tests and benchmarks are not packaged.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  cmake --build "$dir" --target spanlet spanlet_desktop_files spanlet_debian_files >/dev/null
  rm -f "$dir"/spanlet_*.deb
  if ! (cd "$dir" && cpack -G DEB >cpack.log 2>&1); then
    cat "$dir/cpack.log" >&2
    exit 1
  fi
  local deb
  deb=$(cd "$dir" && ls spanlet_"$version"_*.deb)
  rm -f "$out"/spanlet_*.deb
  cp "$dir/$deb" "$out/$deb"
  made+=("$deb")
}

mkdir -p "$out"
[ "$only" = deb ] || windows_zip
[ "$only" = zip ] || debian_package
for f in "${made[@]}"; do echo "package: $out/$f"; done
(cd "$out" && sha256sum "${made[@]}")
