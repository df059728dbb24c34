#!/usr/bin/env bash
# Builds the benchmarks (Release, native) and runs them, then prints how much more a narrow
# repaint at the far end of the longest ruler costs than the same repaint on a short one, and
# what a paint in each unit costs against one in pixels.
#
#   scripts/bench.sh [benchmark options...]
#
# Options go to spanlet_bench, e.g. --benchmark_filter=Strip or --benchmark_repetitions=5 (the
# ratio then uses the medians). BUILD_DIR overrides the build folder (build/bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! grep -q '^spanlet_bench:' <<<"$(ninja -C "$build" -t targets all)"; then
  echo "bench: Google Benchmark was not found (libbenchmark-dev); nothing to run" >&2
  exit 1
fi
ninja -C "$build" spanlet_bench

csv="$build/bench-results.csv"
"$build/bench/spanlet_bench" --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# CPU time of a run by name, its median when the run was repeated.
cpu_time() {
  awk -F, -v want="$1" '
    { name = $1; gsub(/"/, "", name) }
    name == want { single = $4 }
    name == want "_median" { median = $4 }
    END { if (median != "") print median; else if (single != "") print single }
  ' "$csv"
}

echo
for direction in Horizontal Vertical; do
  long=$(cpu_time "BM_FarEndStrip_$direction/32767")
  short=$(cpu_time "BM_FarEndStrip_$direction/500")
  if [ -z "$long" ] || [ -z "$short" ]; then
    echo "far-end strip ratio ($direction): not measured in this run"
    continue
  fi
  awk -v d="$direction" -v l="$long" -v s="$short" 'BEGIN {
    r = l / s
    printf "far-end strip ratio (%s): strip(32767) / strip(500) = %.0f ns / %.0f ns = %.2fx (%s 2x)\n",
      d, l, s, r, r <= 2 ? "within" : "NOT within"
  }'
done

# Every other unit against Pixels: a whole face at the same length (target 1.2), and its own
# far-end strip on the longest ruler against a short one (target 2).
for unit in 1:lpx 2:cm 3:in 4:pt 5:%; do
  n=${unit%%:*}
  name=${unit##*:}
  for length in 500 1920 32767; do
    mine=$(cpu_time "BM_FullPaint_Unit/$length/$n")
    pixels=$(cpu_time "BM_FullPaint_Horizontal/$length")
    [ -z "$mine" ] || [ -z "$pixels" ] && continue
    awk -v u="$name" -v n="$length" -v m="$mine" -v p="$pixels" 'BEGIN {
      r = m / p
      printf "full paint in %s / in pixels, %5d long: %.0f ns / %.0f ns = %.2fx (%s 1.2x)\n",
        u, n, m, p, r, r <= 1.2 ? "within" : "NOT within"
    }'
  done
  long=$(cpu_time "BM_FarEndStrip_Unit/32767/$n")
  short=$(cpu_time "BM_FarEndStrip_Unit/500/$n")
  [ -z "$long" ] || [ -z "$short" ] && continue
  awk -v u="$name" -v l="$long" -v s="$short" 'BEGIN {
    r = l / s
    printf "far-end strip ratio (%s): %.0f ns / %.0f ns = %.2fx (%s 2x)\n",
      u, l, s, r, r <= 2 ? "within" : "NOT within"
  }'
done

# Marks and guides: one pointer move (the marker's old and new strips) against a 16-pixel
# strip at the same length (target 2), and a face with sixteen marks and a guide against the
# bare face (target 1.2).
for length in 500 32767; do
  move=$(cpu_time "BM_PointerMove/$length")
  strip=$(cpu_time "BM_FarEndStrip_Horizontal/$length")
  [ -z "$move" ] || [ -z "$strip" ] && continue
  awk -v n="$length" -v m="$move" -v s="$strip" 'BEGIN {
    r = m / s
    printf "pointer move / 16-pixel strip, %5d long: %.0f ns / %.0f ns = %.2fx (%s 2x)\n",
      n, m, s, r, r <= 2 ? "within" : "NOT within"
  }'
done
for length in 500 1920 32767; do
  marked=$(cpu_time "BM_FullPaint_MarksAndGuides/$length")
  bare=$(cpu_time "BM_FullPaint_Horizontal/$length")
  [ -z "$marked" ] || [ -z "$bare" ] && continue
  awk -v n="$length" -v m="$marked" -v b="$bare" 'BEGIN {
    r = m / b
    printf "16 marks and a guide / bare face, %5d long: %.0f ns / %.0f ns = %.2fx (%s 1.2x)\n",
      n, m, b, r, r <= 1.2 ? "within" : "NOT within"
  }'
done
