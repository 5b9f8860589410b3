#!/usr/bin/env bash
# Uses the chart the way a program outside this repository does: installs the project (shared
# libraries and the Designer plugin) into a temporary prefix, builds the examples against it with
# find_package, runs them offscreen to pictures and checks what is in them; then builds and runs a
# small program with nothing but `pkg-config --cflags --libs plotvane` (and the compiler's default
# standard), the same program from a CMake project that sets no C++ standard (the package itself
# asks for the one its headers need), and loads the Designer plugin as Designer does.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

echo "== install into a temporary prefix"
cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DPLOTVANE_BUILD_TESTS=OFF -DPLOTVANE_BUILD_BENCH=OFF -DPLOTVANE_BUILD_DESIGNER_PLUGIN=ON >/dev/null
cmake --build "$work/build" >/dev/null
cmake --install "$work/build" --prefix "$prefix" >/dev/null
if find "$prefix/include" -path '*/qt/*' | grep -q .; then
  echo "the Qt side of the platform was installed as a public header" >&2
  exit 1
fi

echo "== build the example with find_package(Plotvane)"
cmake -S "$here/examples" -B "$work/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/example" >/dev/null

echo "== run it offscreen and look for both curves"
QT_QPA_PLATFORM=offscreen "$work/example/two_charts" --grab "$work/grab.png"
# Pixels of exactly one colour in one half of the picture (0 left, 1 right).
count() {
  convert "$work/grab.png" -alpha off -crop 2x1@ +repage "$work/half-%d.png"
  convert "$work/half-$1.png" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
week=$(count 0 'rgb(0,90,200)')
growth=$(count 1 'rgb(200,40,0)')
echo "curve pixels: week $week, growth $growth"
if [ "$week" -lt 300 ] || [ "$growth" -lt 300 ]; then
  echo "a curve is missing from the picture (kept as $here/build/example-grab.png)" >&2
  mkdir -p "$here/build" && cp "$work/grab.png" "$here/build/example-grab.png"
  exit 1
fi

echo "== run the explorer (a million points here) and the dashboard offscreen"
# Pixels of exactly one colour in a whole picture.
pixels() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
QT_QPA_PLATFORM=offscreen "$work/example/explorer" --points 1000000 --grab "$work/explorer.png"
QT_QPA_PLATFORM=offscreen "$work/example/dashboard" --grab "$work/dashboard.png"
signal=$(pixels "$work/explorer.png" 'rgb(40,110,200)')
readout=$(pixels "$work/explorer.png" 'rgb(255,255,225)')
outside=$(pixels "$work/dashboard.png" 'rgb(0,90,200)')
jobs=$(pixels "$work/dashboard.png" 'rgb(170,0,120)')
echo "explorer: signal $signal, readout label $readout; dashboard: outside $outside, jobs $jobs"
if [ "$signal" -lt 5000 ] || [ "$readout" -lt 100 ] || [ "$outside" -lt 300 ] ||
  [ "$jobs" -lt 100 ]; then
  echo "the explorer or the dashboard is missing something (kept in $here/build/)" >&2
  mkdir -p "$here/build" && cp "$work/explorer.png" "$work/dashboard.png" "$here/build/"
  exit 1
fi

echo "== run the live example offscreen for a few seconds"
QT_QPA_PLATFORM=offscreen "$work/example/live_data" --seconds 3 --grab "$work/live.png" |
  tee "$work/live.txt"
frames=$(sed -n 's/^\([0-9]*\) frames.*/\1/p' "$work/live.txt")
first=$(pixels "$work/live.png" 'rgb(0,90,200)')
second=$(pixels "$work/live.png" 'rgb(200,40,0)')
echo "live: $frames frames, signal pixels $first and $second"
if [ "${frames:-0}" -lt 30 ] || [ "$first" -lt 1000 ] || [ "$second" -lt 500 ]; then
  echo "the live example drew too few frames or lost a signal (kept in $here/build/)" >&2
  mkdir -p "$here/build" && cp "$work/live.png" "$here/build/"
  exit 1
fi

echo "== build and run a program with pkg-config alone"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cat >"$work/small.cpp" <<'PROGRAM'
#include <QApplication>
#include <plotvane/PlotvaneWidget.h>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plotvane::PlotvaneWidget widget;
  widget.chart().MoveTo(0, 0);
  widget.chart().LineTo(100, 100);
  widget.chart().ShowItems();
  return widget.grab().width() == widget.chart().Width() ? 0 : 1;
}
PROGRAM
# No -std: the compiler's default standard (older than C++20 for GCC 12) is what .pc's Cflags
# must lift.
# shellcheck disable=SC2046
c++ -o "$work/small" "$work/small.cpp" $(pkg-config --cflags --libs plotvane) \
  -Wl,-rpath,"$prefix/lib"
QT_QPA_PLATFORM=offscreen "$work/small"

echo "== build the same program from a CMake project that sets no standard"
mkdir -p "$work/plain"
cp "$work/small.cpp" "$work/plain/small.cpp"
cat >"$work/plain/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(PlainConsumer LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(Plotvane 1 CONFIG REQUIRED)
add_executable(small small.cpp)
target_link_libraries(small PRIVATE Plotvane::Plotvane Qt6::Widgets)
PROJECT
cmake -S "$work/plain" -B "$work/plain-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/plain-build" >/dev/null
QT_QPA_PLATFORM=offscreen "$work/plain-build/small"

echo "== load the Designer plugin as Designer does and list what it shows"
cat >"$work/probe.cpp" <<'PROGRAM'
#include <QApplication>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <cstdio>
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
  auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
  if (plugin == nullptr) {
    std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
    return 1;
  }
  QWidget* widget = plugin->createWidget(nullptr);
  std::printf("%s (group %s, #include <%s>)\n", qPrintable(plugin->name()),
              qPrintable(plugin->group()), qPrintable(plugin->includeFile()));
  const QMetaObject* meta = widget->metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
    std::printf("  %s %s\n", meta->property(i).typeName(), meta->property(i).name());
  delete widget;
  return 0;
}
PROGRAM
plugin=$(find "$prefix" -name libplotvane_designer.so -path '*/designer/*')
# shellcheck disable=SC2046
c++ -std=c++20 -fPIC -o "$work/probe" "$work/probe.cpp" $(pkg-config --cflags --libs Qt6UiPlugin Qt6Widgets)
QT_QPA_PLATFORM=offscreen "$work/probe" "$plugin" | tee "$work/probe.txt"
grep -q "wheelZoom" "$work/probe.txt" && grep -q "legendVisible" "$work/probe.txt"
echo "the installed chart works from CMake and from pkg-config (with no standard chosen by the program), and in Designer"
