#!/usr/bin/env bash
# Builds core/ and its unit tests (and the Windows front-end's plain ones) natively with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the tests; any sanitizer report fails the run.
#
#   scripts/sanitize.sh [gtest options...]     e.g. --gtest_filter='Ini*'
#
# BUILD_DIR overrides the build folder (build/sanitize); CC and CXX the compilers (clang).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER="${CC:-clang}" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
  -DCMAKE_CXX_FLAGS="$flags -O1" -DCMAKE_C_FLAGS="$flags -O1" >/dev/null
ninja -C "$build" spanlet_unit_tests spanlet_win32_unit_tests

log="$build/sanitize.log"
export GTEST_BRIEF=${GTEST_BRIEF:-1}  # only failures and the summary on screen
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
status=0
: >"$log"
set +e
for tests in unit/spanlet_unit_tests unit_win32/spanlet_win32_unit_tests; do
  "$build/tests/$tests" "$@" 2>&1 | tee -a "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
done
set -e

# A report that somehow did not end the run (an option overridden from outside) still fails.
if grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
  echo "sanitize: sanitizer report above (log: $log)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "sanitize: unit tests failed (exit $status, log: $log)" >&2
  exit "$status"
fi
echo "sanitize: unit tests clean under address and undefined-behaviour sanitizers"
