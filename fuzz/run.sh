#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds, 60 by default. Fails when a target finds a
# crash; the input that caused it is kept in build/fuzz/crashes/, ready to be added to the
# target's corpus as a regression case.
#
# The runs start from a fixed seed (FUZZ_SEED, 1 by default), so a run on the same corpus replays
# and CI stays a reproducible regression gate; FUZZ_SEED=0 takes a fresh random seed each run,
# which is the way to hunt for new crashes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
seed=${FUZZ_SEED:-1}
build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DPLOTVANE_FUZZ=ON -DPLOTVANE_BUILD_BENCH=OFF >/dev/null
targets=(ChartOperations ChartHandlers ChartMouse ScaleSettings PictureFile)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# No window system, ever.
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/crashes"
status=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  scratch="$build/corpus/$target"
  mkdir -p "$scratch"
  echo "== fuzz_$target for ${seconds} s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -seed="$seed" -timeout=30 -max_len=4096 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
      "$scratch" "fuzz/corpus/$target"; then
    echo "fuzz_$target found a crash: see $build/crashes/" >&2
    status=1
  fi
done
exit "$status"
