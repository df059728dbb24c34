#!/usr/bin/env bash
# Builds the release package: build/package/spanlet-<version>.zip with the 32- and 64-bit
# programs, the README, the licence and SHA256SUMS. The same commit gives the same bytes: the
# executables carry no link time, and every file in the zip gets the commit's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
version=$(sed -n 's/^project(Spanlet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
epoch=$(git log -1 --format=%ct 2>/dev/null || echo 0)
out=build/package
stage=$out/spanlet-$version

for arch in win32:i686 win64:x86_64; do
  dir=build/package-${arch%%:*}
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-${arch##*:}.cmake" >/dev/null
  cmake --build "$dir" --target spanlet >/dev/null
done

rm -rf "$out"
mkdir -p "$stage"
cp build/package-win32/app/spanlet.exe "$stage/spanlet.exe"
cp build/package-win64/app/spanlet.exe "$stage/spanlet64.exe"
cp README.md LICENSE "$stage/"
(cd "$stage" && sha256sum spanlet.exe spanlet64.exe README.md LICENSE > SHA256SUMS)
find "$stage" -exec touch -h -d "@$epoch" {} +
zip_file=$root/$out/spanlet-$version.zip
# Sorted names, no extra attributes (-X), fixed times: nothing of the build machine gets in.
(cd "$out" && find "spanlet-$version" -print | LC_ALL=C sort | TZ=UTC zip -q -X -D "$zip_file" -@)
echo "package: $out/spanlet-$version.zip"
sha256sum "$out/spanlet-$version.zip"
