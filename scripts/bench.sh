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

# Google Benchmark's JSON, not its CSV: the CSV reporter stops at the first run whose counters
# differ from the first run's, and only some benchmarks count something of their own.
json="$build/bench-results.json"
"$build/bench/spanlet_bench" --benchmark_out="$json" --benchmark_out_format=json "$@"

# One line a run, tab-separated: its name, CPU time, real time and each of its counters as
# name=value, for the look-ups below.
runs() {
  python3 -c '
import json, sys
own = ("family_index", "per_family_instance_index", "repetitions", "repetition_index",
       "threads", "iterations", "real_time", "cpu_time")
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    counters = [f"{k}={v:g}" for k, v in run.items() if k not in own and
                isinstance(v, (int, float)) and not isinstance(v, bool)]
    print("\t".join([run["name"], str(run["cpu_time"]), str(run["real_time"])] + counters))
' "$1"
}
results=$(runs "$json")

# What a run by name measured, its median when the run was repeated: "cpu" for its CPU time,
# else the counter of that name.
measured() {
  awk -F'\t' -v want="$1" -v what="$2" '
    function pick(i) {
      if (what == "cpu") return $2
      for (i = 4; i <= NF; i++) if (index($i, what "=") == 1) return substr($i, length(what) + 2)
    }
    $1 == want { single = pick() }
    $1 == want "_median" { median = pick() }
    END { if (median != "") print median; else if (single != "") print single }
  ' <<<"$results"
}

# Prints "LABEL: MINE ns / BASE ns = RATIOx (within TARGETx)" for two runs by name; nothing
# when either is missing from this run (a filter left it out).
ratio() {
  local label=$1 target=$4 mine base
  mine=$(measured "$2" cpu)
  base=$(measured "$3" cpu)
  [ -z "$mine" ] || [ -z "$base" ] && return
  awk -v t="$label" -v m="$mine" -v b="$base" -v g="$target" 'BEGIN {
    r = m / b
    printf "%s: %.0f ns / %.0f ns = %.2fx (%s %sx)\n", t, m, b, r, r <= g ? "within" : "NOT within", g
  }'
}

echo
for direction in Horizontal Vertical; do
  ratio "far-end strip ratio ($direction), strip(32767) / strip(500)" \
    "BM_FarEndStrip_$direction/32767" "BM_FarEndStrip_$direction/500" 2
done

# Every other unit against Pixels: a whole face at the same length (target 1.2), and its own
# far-end strip on the longest ruler against a short one (target 2).
for unit in 1:lpx 2:cm 3:in 4:pt 5:%; do
  n=${unit%%:*}
  name=${unit##*:}
  for length in 500 1920 32767; do
    ratio "full paint in $name / in pixels, $length long" "BM_FullPaint_Unit/$length/$n" \
      "BM_FullPaint_Horizontal/$length" 1.2
  done
  ratio "far-end strip ratio ($name)" "BM_FarEndStrip_Unit/32767/$n" "BM_FarEndStrip_Unit/500/$n" 2
done

# Marks and guides: one pointer move (the marker's old and new strips) against a 16-pixel
# strip at the same length (target 2), and a face with sixteen marks and a guide against the
# bare face (target 1.2).
for length in 500 32767; do
  ratio "pointer move / 16-pixel strip, $length long" "BM_PointerMove/$length" \
    "BM_FarEndStrip_Horizontal/$length" 2
done
for length in 500 1920 32767; do
  ratio "16 marks and a guide / bare face, $length long" "BM_FullPaint_MarksAndGuides/$length" \
    "BM_FullPaint_Horizontal/$length" 1.2
done

# The measure tool (its runs are timed in microseconds): the four beams from a pointer on a
# 3840x2160 picture in the worst case, every beam to the picture's edge, against 0.5 ms; the
# edges of the row under the longest ruler, which marks snap to, against 1 ms.
within() {
  local cpu
  cpu=$(measured "$2" cpu)
  [ -z "$cpu" ] && return
  awk -v t="$1" -v c="$cpu" -v g="$3" 'BEGIN {
    printf "%s: %.1f us (%s %s us)\n", t, c, c <= g ? "within" : "NOT within", g
  }'
}
for run in Plain_Middle Plain_LeftEdge Dithered_Middle Dithered_LeftEdge Dithered_ColdColumns; do
  within "measure tool, four beams on 3840x2160 ($run)" "BM_FindSpan4K_$run" 500
done
within "snap row of a 32767-pixel ruler" "BM_SnapRow/32767" 1000

# The loupe: a move within the pixel shows nothing; one update on a real X server (a private
# Xvfb of 1920x1080: reading the small area, magnifying, painting the window) against its 2 ms.
# The measure tool's opening on the same server against 1.5 full-screen reads.
shows=$(measured BM_LoupeMove/same_pixel:1 shows)
[ -n "$shows" ] && echo "loupe: a pointer move within the same pixel shows $shows times per move"
if grep -q '^spanlet_loupe_bench:' <<<"$(ninja -C "$build" -t targets all)" &&
  command -v Xvfb >/dev/null; then
  ninja -C "$build" spanlet_loupe_bench
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  DISPLAY=":$number" "$build/bench/spanlet_loupe_bench" \
    --benchmark_out="$build/loupe-results.json" --benchmark_out_format=json
  kill "$xvfb"
  runs "$build/loupe-results.json" | awk -F'\t' '$1 ~ /^BM_LoupeUpdateX11\/[0-9]+$/ {
    split($1, p, "/")
    printf "loupe update at %2d times: %.0f us real (%s 2 ms)\n", p[2], $3, $3 <= 2000 ? "within" : "NOT within"
  }'
  runs "$build/loupe-results.json" | awk -F'\t' '
    $1 == "BM_FullScreenCaptureX11" { capture = $3 }
    $1 == "BM_MeasureToolOpenX11" { open = $3 }
    END {
      if (capture > 0 && open > 0)
        printf "measure tool opens in %.1f ms, %.2f times one full-screen read of %.1f ms (%s 1.5)\n",
               open, open / capture, capture, open <= 1.5 * capture ? "within" : "NOT within"
    }'
fi
