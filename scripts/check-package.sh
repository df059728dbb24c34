#!/usr/bin/env bash
# Builds the release packages twice, from two clones of the current commit in different folders,
# and checks that each package is the same bytes both times and holds what it should.
#
#   scripts/check-package.sh [zip|deb]     only the one package named
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=${1:-}
work=$(mktemp -d /tmp/spanlet-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
for n in 1 2; do
  git clone -q "$root" "$work/clone-$n"
  (cd "$work/clone-$n" && scripts/package.sh ${only:+"$only"} >/dev/null)
done

same_twice() {
  local a=$1 b=${1/clone-1/clone-2}
  if ! cmp -s "$a" "$b"; then
    echo "check-package: the two builds of $(basename "$a") differ" >&2
    exit 1
  fi
  echo "check-package: $(basename "$a") is the same twice: $(sha256sum "$a" | cut -c1-16)..."
}

if [ "$only" != deb ]; then
  zip=$(ls "$work"/clone-1/build/package/*.zip)
  same_twice "$zip"
  listing=$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')
  expected="LICENSE README.md SHA256SUMS docs/performance.md docs/reliability.md spanlet.exe "
  expected+="spanlet64.exe "
  if [ "$listing" != "$expected" ]; then
    echo "check-package: unexpected contents of the zip: $listing" >&2
    exit 1
  fi
  (cd "$work" && unzip -q "$zip" -d unpacked && cd unpacked/* && sha256sum -c --quiet SHA256SUMS)
fi

if [ "$only" != zip ]; then
  deb=$(ls "$work"/clone-1/build/package/*.deb)
  same_twice "$deb"
  # Files only (dpkg-deb lists folders with a trailing slash), as "path mode".
  listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner |
    awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6, $1, $2 }' | LC_ALL=C sort)
  id=org.example.spanlet
  expected=$(
    {
      echo "usr/bin/spanlet -rwxr-xr-x 0/0"
      for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x$size/apps/$id.png -rw-r--r-- 0/0"
      done
      for f in applications/$id.desktop doc/spanlet/changelog.gz doc/spanlet/copyright \
        icons/hicolor/scalable/apps/$id.svg man/man1/spanlet.1.gz metainfo/$id.metainfo.xml; do
        echo "usr/share/$f -rw-r--r-- 0/0"
      done
    } | LC_ALL=C sort
  )
  if [ "$listing" != "$expected" ]; then
    echo "check-package: unexpected contents of the Debian package:" >&2
    diff <(echo "$expected") <(echo "$listing") >&2 || true
    exit 1
  fi
fi
