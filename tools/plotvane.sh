#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the project and runs the demo or the tests.
#   plotvane.sh setup   install the missing Debian packages
#   plotvane.sh build   setup, then build the Release configuration
#   plotvane.sh run     build, then start the demo program
#   plotvane.sh test    build, then run every test (unit, real-window, benchmark smoke runs)
#   plotvane.sh asan    setup, then build the sanitizer configuration and run the unit tests under it
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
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

build() {
  setup
  cmake --preset release >/dev/null
  cmake --build --preset release
}

case "${1:-}" in
  setup) setup ;;
  build) build ;;
  run)
    build
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "The demo is a desktop program and needs a display, but DISPLAY is not set." >&2
      echo "Run it from a graphical session, or under a virtual display:" >&2
      echo "  xvfb-run -s '-screen 0 1280x1024x24' build/release/app/plotvane" >&2
      exit 1
    fi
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
    ctest --preset asan
    ;;
  *)
    echo "usage: $0 setup|build|run|test|asan" >&2
    exit 2
    ;;
esac
