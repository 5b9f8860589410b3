#!/usr/bin/env bash
# Runs every benchmark of the Release build, forwarding the arguments to each, and ends with one
# table: case, median, reference, ratio, goal.
#
# bench_lines: the workloads W1..W4 and the append, with the bare loops they are measured against.
# bench_scale: one linear, logarithmic and date/time scale drawn onto a 765x581 bitmap.
# bench_axes: what the axes cost a repaint for new data: the frame step kept and drawn against one
#   frame copy, and the whole repaint kept against the same repaint with the frame drawn.
# bench_model: 10,000,000 LineTo appends (with peak memory) and WorldToPixel, linear and logarithmic.
# bench_canvas: the canvas polyline against a bare Bresenham walk over the same points.
# bench_interact: one pan step (range change and repaint) on 1,000,000 items and on the demo picture.
# bench_render: full Paint of the demo picture, of 1,000,000 LineTo items, of 100,000 marks.
# bench_frame: a full repaint of the demo and of a 10^3-point line against one frame clear, one
#   frame copy and the curves by the bare loop; a data-only repaint against the data area's clear,
#   curves and copy; 10^6..10^8-point lines on 1, 2, 4, 8 render threads against the per-column
#   reduction by as many threads (the smoke run keeps 10^6).
# bench_extremes: pens far wider and text far taller than the bitmap they are drawn on.
# bench_readout: one mouse movement of the value readout along 1,000,000 and 10,000,000 points.
# bench_hidpi: the demo's chart told a device ratio r = 1, 1.5, 2, 3 (its repaint against its twin
#   at 1, interleaved), and with its pixel properties multiplied by r (the picture a repaint for
#   a screen of that ratio is held to), the frame kept and drawn; the platform alone: the demo's
#   curves, a field of marks and an axis's labels at r times the size, pen and font, against 1.
#
# How a benchmark reaches the table (any executable may use it):
#   - every benchmark is a row, its median over the repetitions its value: the real time in ms,
#     or the counter named "value" where the benchmark sets one;
#   - a label "ref=NAME goal=X" names the row's reference (another benchmark of any executable,
#     or "-" for none) and its goal: the most the ratio value / reference may be, or with no
#     reference the most the value itself may be; "unit=U" names the value's unit;
#   - a row that also sets the counter "reference" measured its reference itself, interleaved
#     with its own frames; the median of that counter is then the row's reference value;
#   - rows without a label are listed too (as references, or for information).
# Repetitions: 5 unless the arguments choose (--benchmark_repetitions=N); a short smoke run
# (--benchmark_min_time below 0.1) repeats once and leaves out the 10^7 cases.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

reps=5
for arg in "$@"; do
  case "$arg" in
    --benchmark_repetitions=*) reps="" ;;
    --benchmark_min_time=*)
      t=${arg#--benchmark_min_time=}
      t=${t%s}
      if awk -v t="$t" 'BEGIN { exit !(t < 0.1) }'; then reps=1; fi ;;
  esac
done
extra=()
[ -n "$reps" ] && extra+=("--benchmark_repetitions=$reps")

found=0
for exe in "$here"/build/release/bench/*/bench_*; do
  [ -x "$exe" ] || continue
  found=1
  name=$(basename "$exe")
  echo "== $name"
  "$exe" "${extra[@]}" "$@" --benchmark_out="$out/$name.json" --benchmark_out_format=json
done
[ "$found" = 1 ] || { echo "No benchmarks found under build/release/bench; build the release preset first." >&2; exit 1; }

echo
echo "== summary ($(nproc) cores; medians; ratio = value / reference)"
# The JSON of each executable lists one object per repetition (run_type "iteration") and per
# aggregate; each field sits on its own line, so a line-wise reading is enough.
awk '
  function median(a, key, k,    i, j, x, s) {
    for (i = 1; i <= k; i++) s[i] = a[key, i]
    for (i = 2; i <= k; i++) { x = s[i]; for (j = i - 1; j >= 1 && s[j] > x; j--) s[j + 1] = s[j]; s[j + 1] = x }
    return (k % 2) ? s[(k + 1) / 2] : (s[k / 2] + s[k / 2 + 1]) / 2
  }
  function text(line) { sub(/^[^:]*: *"/, "", line); sub(/",? *$/, "", line); return line }
  function number(line) { sub(/^[^:]*: */, "", line); sub(/,? *$/, "", line); return line + 0 }
  function commit() {
    if (name == "" || type != "iteration" || failed) return
    v = has_value ? value : real
    if (!has_value) { if (unit == "ns") v /= 1e6; else if (unit == "us") v /= 1e3; else if (unit == "s") v *= 1e3 }
    if (!(name in count)) { order[++rows] = name; count[name] = 0 }
    values[name, ++count[name]] = v
    if (has_ref) refs[name, ++nrefs[name]] = ref_value
    if (lab != "") label[name] = lab
  }
  /^ *"name": / { commit(); name = text($0); sub(/\/manual_time$/, "", name); type = ""; lab = ""; has_value = 0; has_ref = 0; failed = 0; unit = "ns"; real = 0 }
  /^ *"run_type": / { type = text($0) }
  /^ *"real_time": / { real = number($0) }
  /^ *"time_unit": / { unit = text($0) }
  /^ *"label": / { lab = text($0) }
  /^ *"value": / { value = number($0); has_value = 1 }
  /^ *"reference": / { ref_value = number($0); has_ref = 1 }
  /^ *"error_occurred": true/ { failed = 1 }
  END {
    commit()
    for (r = 1; r <= rows; r++) {
      n = order[r]
      med[n] = median(values, n, count[n])
      if (nrefs[n] > 0) own[n] = median(refs, n, nrefs[n])
    }
    printf "%-28s %16s   %-40s %8s %6s\n", "case", "median", "reference (median)", "ratio", "goal"
    for (r = 1; r <= rows; r++) {
      n = order[r]; ref = "-"; goal = "-"; u = "ms"
      m = split(label[n], parts, " ")
      for (i = 1; i <= m; i++) {
        split(parts[i], kv, "=")
        if (kv[1] == "ref") ref = kv[2]; else if (kv[1] == "goal") goal = kv[2]; else if (kv[1] == "unit") u = kv[2]
      }
      ratio = "-"; verdict = ""; refText = ref
      if (ref != "-" && (n in own) && own[n] > 0) {
        ratio = sprintf("%.2fx", med[n] / own[n])
        if (goal != "-") verdict = (med[n] / own[n] <= goal + 0) ? "met" : "MISSED"
        refText = sprintf("%s (%.4g, interleaved)", ref, own[n])
      } else if (ref != "-" && (ref in med) && med[ref] > 0) {
        ratio = sprintf("%.2fx", med[n] / med[ref])
        if (goal != "-") verdict = (med[n] / med[ref] <= goal + 0) ? "met" : "MISSED"
        refText = sprintf("%s (%.4g)", ref, med[ref])
      } else if (ref != "-") {
        refText = ref " (not run)"
      } else if (goal != "-") {
        verdict = (med[n] <= goal + 0) ? "met" : "MISSED"
      }
      printf "%-28s %9.4g %-7s  %-40s %8s %6s %s\n", n, med[n], u, refText, ratio, goal, verdict
    }
  }' "$out"/*.json
