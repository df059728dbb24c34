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

# The loupe: a move within the pixel shows nothing; one update on a real X server (a private
# Xvfb: reading the small area, magnifying, painting the window) against its 2 ms.
shows=$(awk -F, '{ name = $1; gsub(/"/, "", name) } name == "BM_LoupeMove/same_pixel:1" { print $NF }' "$csv")
[ -n "$shows" ] && echo "loupe: a pointer move within the same pixel shows $shows times per move"
if grep -q '^spanlet_loupe_bench:' <<<"$(ninja -C "$build" -t targets all)" &&
  command -v Xvfb >/dev/null; then
  ninja -C "$build" spanlet_loupe_bench
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  DISPLAY=":$number" "$build/bench/spanlet_loupe_bench" --benchmark_out="$build/loupe-results.csv" \
    --benchmark_out_format=csv
  kill "$xvfb"
  awk -F, '{ name = $1; gsub(/"/, "", name) } name ~ /^BM_LoupeUpdateX11\// {
    split(name, p, "/")
    printf "loupe update at %2d times: %.0f us real (%s 2 ms)\n", p[2], $3, $3 <= 2000 ? "within" : "NOT within"
  }' "$build/loupe-results.csv"
fi
