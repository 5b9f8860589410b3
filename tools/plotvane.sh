#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the project and runs the demo or the tests.
#   plotvane.sh setup   install the missing Debian packages
#   plotvane.sh build   setup, then build the Release configuration
#   plotvane.sh run     check for a display, build the demo program alone, then start it
#   plotvane.sh test    build, then run every test (unit, real-window, benchmark smoke runs)
#   plotvane.sh asan    setup, then build the sanitizer configuration and run the unit tests under it
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config clang
  qt6-base-dev qt6-svg-dev qt6-tools-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-liberation
  xvfb xauth xdotool x11-apps imagemagick
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

setup() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Qt wants a runtime directory of the user's own (mode 0700) and warns when none is set, as under
# sudo or a plain root shell; give it a private one.
private_runtime_dir() {
  [ -n "${XDG_RUNTIME_DIR:-}" ] && return 0
  local dir="${TMPDIR:-/tmp}/plotvane-runtime-$(id -u)"
  mkdir -p -m 0700 "$dir" 2>/dev/null || true
  if [ ! -d "$dir" ] || [ -L "$dir" ] || [ ! -O "$dir" ]; then
    dir=$(mktemp -d "${TMPDIR:-/tmp}/plotvane-runtime.XXXXXX")
  fi
  chmod 0700 "$dir"
  export XDG_RUNTIME_DIR="$dir"
}

build() {
  setup
  cmake --preset release >/dev/null
  cmake --build --preset release
}

case "${1:-}" in
  setup) setup ;;
  build) build ;;
  run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      cat >&2 <<'EOF'
The demo is a desktop program and needs a display, but none is set (DISPLAY is empty).
Run this command in a terminal of your desktop session (X11 or Wayland), where the window
opens on your screen.
For automation on a machine without a screen, give it a virtual display instead:
  xvfb-run -a bash tools/plotvane.sh run
EOF
      exit 1
    fi
    setup
    cmake --preset release >/dev/null
    cmake --build --preset release --target plotvane
    private_runtime_dir
    exec build/release/app/plotvane
    ;;
  test)
    build
    ctest --preset release
    # A short run of every benchmark keeps them working; their figures are not judged here.
    bash bench/run.sh --benchmark_min_time=0.01
    ;;
  asan)
    setup
    cmake --preset asan >/dev/null
    cmake --build --preset asan
    LSAN_OPTIONS="suppressions=$here/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
      ctest --preset asan
    ;;
  *)
    echo "usage: $0 setup|build|run|test|asan" >&2
    exit 2
    ;;
esac
