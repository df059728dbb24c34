#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each one for a while, starting from the seeds in fuzz/corpus/ where a target has them:
# settings (options.ini read and written back), int_convert (StrToIntDef against a reference),
# paint (a clipped repaint of the scale against a full paint).
#
#   scripts/fuzz.sh [SECONDS]     seconds per target, 30 by default; 600 or more for a long hunt
#
# New inputs that the fuzzers find go to the build folder, never into fuzz/corpus/; a crashing
# input is saved in BUILD/artifacts/TARGET/ and the script fails. Rerun one with
#   BUILD/TARGET_fuzz BUILD/artifacts/TARGET/crash-...
# BUILD_DIR overrides the build folder (build/fuzz), CXX_FUZZ the compiler (clang++), and
# FUZZ_TARGETS="settings paint" runs only those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/fuzz}
seconds=${1:-30}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
ninja -C "$build"

# target:longest input
targets=(settings:4096 int_convert:64 paint:64)
failed=()
for entry in "${targets[@]}"; do
  target=${entry%%:*}
  max_len=${entry##*:}
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $target "* ]]; then continue; fi
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  echo "== fuzz: $target for ${seconds}s"
  inputs=("$work")
  options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
    -artifact_prefix="$artifacts/" -print_final_stats=1)
  [ -d "$root/fuzz/corpus/$target" ] && inputs+=("$root/fuzz/corpus/$target")
  [ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
  # The progress lines of every new input are left out; stats, reports and stacks stay.
  set +e
  "$build/${target}_fuzz" "${inputs[@]}" "${options[@]}" 2>&1 |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -eq 0 ]; then
    echo "== fuzz: $target: no failure"
  else
    echo "== fuzz: $target FAILED (exit $status); inputs in $artifacts" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all targets ran ${seconds}s without a failure"
