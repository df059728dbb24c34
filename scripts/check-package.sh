#!/usr/bin/env bash
# Builds the release package twice, from two clones of the current commit in different folders,
# and checks that both zips are the same bytes and hold what they should.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/spanlet-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
for n in 1 2; do
  git clone -q "$root" "$work/clone-$n"
  (cd "$work/clone-$n" && scripts/package.sh >/dev/null)
done
a=$(ls "$work"/clone-1/build/package/*.zip)
b=$(ls "$work"/clone-2/build/package/*.zip)
if ! cmp -s "$a" "$b"; then
  echo "check-package: the two packages differ" >&2
  exit 1
fi
listing=$(unzip -Z1 "$a" | sed 's|^[^/]*/||' | grep -v '/$' | LC_ALL=C sort | tr '\n' ' ')
expected="LICENSE README.md SHA256SUMS spanlet.exe spanlet64.exe "
if [ "$listing" != "$expected" ]; then
  echo "check-package: unexpected contents: $listing" >&2
  exit 1
fi
(cd "$work" && unzip -q "$a" -d unpacked && cd unpacked/* && sha256sum -c --quiet SHA256SUMS)
echo "check-package: $(basename "$a") is the same twice: $(sha256sum "$a" | cut -c1-16)..."
