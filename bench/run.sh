#!/usr/bin/env bash
# Runs every benchmark of the Release build, forwarding the arguments to each.
# bench_scale: one linear, logarithmic and date/time scale drawn onto a 765x581 bitmap.
# bench_model: 10,000,000 LineTo appends (with peak memory) and WorldToPixel, linear and logarithmic.
# bench_canvas: the canvas polyline against a bare Bresenham walk over the same points.
# bench_interact: one pan step (range change and repaint) on 1,000,000 items and on the demo picture.
# bench_render: full Paint of the demo picture, of 1,000,000 LineTo items, of 100,000 marks (with and without AvoidDuplicateMarks).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
found=0
for exe in "$here"/build/release/bench/*/bench_*; do
  [ -x "$exe" ] || continue
  found=1
  echo "== $(basename "$exe")"
  "$exe" "$@"
done
[ "$found" = 1 ] || { echo "No benchmarks found under build/release/bench; build the release preset first." >&2; exit 1; }
