#!/usr/bin/env bash
# Runs the whole end-to-end suite of both Windows builds several times in a row, to find the
# tests that fail only now and then:
#
#   scripts/e2e-repeat.sh [RUNS] [CTEST-REGEX]      (defaults: 5 runs, '^e2e\.win')
#
# '^e2e\.' takes the Linux ruler's end-to-end tests in as well.
# Needs a build (scripts/build.sh). Each run brings its display up and down as CTest always
# does. Keeps each run's CTest log and the failed tests' outputs under build/e2e-repeat/RUN/,
# and ends with one line a run and the tests that failed in any of them; exits 1 if any did.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${1:-5}
regex=${2:-^e2e\.win}
out=build/e2e-repeat
rm -rf "$out"
mkdir -p "$out"
for run in $(seq "$runs"); do
  dir=$out/$run
  mkdir -p "$dir"
  started=$(date +%s)
  ctest --test-dir build/native -R "$regex" --output-on-failure >"$dir/ctest.log" 2>&1
  seconds=$(($(date +%s) - started))
  # CTest lists them as "<tab>  12 - e2e.win32.test_keys (Failed)".
  failed=$(sed -n 's/^[[:space:]]*[0-9]* - \(e2e\.[^ ]*\) .*/\1/p' "$dir/ctest.log" | tr '\n' ' ')
  summary=$(grep -E "tests passed|tests failed" "$dir/ctest.log" | tail -1)
  echo "run $run: ${seconds} s; ${summary:-no summary}${failed:+; failed: $failed}" |
    tee -a "$out/summary.txt"
  if [ -d build/native/tests/e2e_win32/output ] && [ -n "$failed" ]; then
    cp -r build/native/tests/e2e_win32/output "$dir/output"
  fi
done
echo "tests that failed in any run:"
sed -n 's/.*failed: //p' "$out/summary.txt" | tr ' ' '\n' | sed '/^$/d' | sort | uniq -c |
  sort -rn || true
# Fails when any run had a failure or ended without CTest's summary.
! grep -q -v ", 0 tests failed" "$out/summary.txt"
