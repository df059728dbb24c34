#!/usr/bin/env bash
# Installs whatever is missing, builds everything and runs every test: the unit tests, the same
# under AddressSanitizer and UndefinedBehaviorSanitizer, short fuzz runs (settings parser,
# integer conversion, painting), the checks of both Windows executables, the end-to-end tests
# of the real program under Wine and those of the Linux ruler under Xvfb and openbox. Ends with
# CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build/native --output-on-failure
