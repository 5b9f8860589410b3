#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds, 60 by default. Fails when a target finds a
# crash or a broken invariant (fuzz/FuzzCheck.h); the input that caused it is kept in
# build/fuzz/crashes/, ready to be added to the target's corpus as a regression case once the
# fault is mended.
#
# The runs start from a fixed seed (FUZZ_SEED, 1 by default), so a run on the same corpus replays
# and CI stays a reproducible regression gate; FUZZ_SEED=0 takes a fresh random seed each run,
# which is the way to hunt for new crashes.
#
# To grow the corpus: run long with FUZZ_SEED=0, then fold what was found into the repository's
# corpus, keeping only inputs that add coverage:
#   build/fuzz/fuzz/fuzz_T -merge=1 -detect_leaks=0 fuzz/corpus/T build/fuzz/corpus/T
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
seed=${FUZZ_SEED:-1}
build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer"
# The pixel loops (fills, copies, the test text engine) run for every pixel; comparisons traced
# there cost most of the time and tell the fuzzer nothing about the chart.
flags+=" -fsanitize-coverage-ignorelist=$PWD/fuzz/coverage-ignore.txt"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DPLOTVANE_FUZZ=ON -DPLOTVANE_BUILD_BENCH=OFF >/dev/null
targets=(ChartOperations ChartHandlers ChartMouse ScaleSettings PictureFile)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# Checks whose fault is known and being mended: reported once, not failed on (fuzz/FuzzCheck.h).
# Take a name out once its fault is mended. "destroy-in-<event>" makes the handlers fuzzer spare
# the charts inside that event (resize, click, release, context-popup, wheel and export are
# understood).
known=
export FUZZ_KNOWN=${FUZZ_KNOWN-$known}

# No window system, ever.
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/crashes"
status=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  scratch="$build/corpus/$target"
  mkdir -p "$scratch"
  echo "== fuzz_$target for ${seconds} s"
  # The targets keep their charts from one input to the next (fuzz/FuzzSlot.h), which
  # libFuzzer's per-input leak check would take for a leak; leaks still fail at exit.
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -seed="$seed" -timeout=30 \
      -max_len=2048 -rss_limit_mb=4096 -detect_leaks=0 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$target-" "$scratch" "fuzz/corpus/$target"; then
    echo "fuzz_$target found a crash: see $build/crashes/" >&2
    status=1
  fi
done
exit "$status"
