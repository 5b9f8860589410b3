// What must hold after every step of a fuzz program, beyond "no crash": ranges finite, sizes
// within their bounds, the view history consistent, items untouched by painting and export, an
// exported file that reads back as the picture that was rendered. A violation aborts, so
// libFuzzer keeps the input like a crash.
//
// A check whose fault is known and not mended yet is named in FUZZ_KNOWN (comma-separated, set by
// fuzz/run.sh): it is reported once per run and does not stop it, so the other checks keep
// guarding while the mend is under way.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "plotvane/chart/Plotvane.h"

namespace fuzz {

inline bool KnownFault(const std::string& Name) {
  static const std::string known = [] {
    const char* list = std::getenv("FUZZ_KNOWN");
    return "," + std::string(list ? list : "") + ",";
  }();
  return known.find("," + Name + ",") != std::string::npos;
}

// The checks whose known fault showed in this input: its consequences (an infinite range stays
// infinite) are that fault's too, whatever the later steps do. Cleared as each input starts.
inline std::set<std::string>& Spoiled() {
  static std::set<std::string> families;
  return families;
}

// "finite-ranges-zoom" belongs to the family "finite-ranges".
inline std::string Family(const std::string& Name) {
  const std::size_t first = Name.find('-');
  const std::size_t second = first == std::string::npos ? first : Name.find('-', first + 1);
  return Name.substr(0, second);
}

inline void Check(bool Holds, const std::string& Name, const std::string& Detail) {
  if (Holds || Spoiled().count(Family(Name))) return;
  if (KnownFault(Name)) {
    Spoiled().insert(Family(Name));
    static std::set<std::string> reported;
    if (reported.insert(Name).second)
      std::fprintf(stderr, "fuzz: known fault %s: %s\n", Name.c_str(), Detail.c_str());
    return;
  }
  std::fprintf(stderr, "fuzz: check %s failed: %s\n", Name.c_str(), Detail.c_str());
  std::abort();
}

inline std::string Num(long double V) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Lg", V);
  return text;
}

// The ways ranges were changed since the last check ("zoom" for the wheel, the zoom about a point
// and the keys, "layer-range" for SetLayerRange...). A broken range is put down to one of them,
// a known fault's if one of them has one, so a known fault of one path leaves the check on for
// the others.
inline std::set<std::string>& StepKinds() {
  static std::set<std::string> kinds;
  return kinds;
}
inline void Did(const std::string& Kind) {
  StepKinds().insert(Kind);
}

// How many costly operations (a copy of a whole chart, a layout, an export) this input may still
// run: each costs dozens of paints or a file, and an input repeating them would take seconds.
inline int& CostlyLeft() {
  static int left = 0;
  return left;
}
inline bool MayRunCostly() {
  return CostlyLeft()-- > 0;
}

// Set by a target whose charts have event handlers that may change or destroy them.
inline bool& HandlersArmed() {
  static bool armed = false;
  return armed;
}

// Set once this input reached a known fault that makes destroying a chart unsafe: from then on
// no handler destroys one.
inline bool& SpareCharts() {
  static bool spare = false;
  return spare;
}

inline void NewInput() {
  SpareCharts() = false;
  Spoiled().clear();
  StepKinds().clear();
  CostlyLeft() = 3;
}

// Every layer's ranges are finite numbers.
// The name of check Base for what this step did: Base-kind, the kind of a known fault if any.
inline std::string NameFor(const std::string& Base, const zrb::TCustomPlotvane& C) {
  std::string name = Base;
  std::set<std::string> kinds = StepKinds();
  if (C.Isometric()) kinds.insert("isometric");
  for (const std::string& kind : kinds)
    if (name == Base || KnownFault(Base + "-" + kind)) name = Base + "-" + kind;
  return name;
}

inline void CheckRanges(const zrb::TCustomPlotvane& C) {
  const std::string name = NameFor("finite-ranges", C);
  for (int n = 1; n <= zrb::MaxLayers; ++n)
    for (const zrb::TScaleProps* axis : {static_cast<const zrb::TScaleProps*>(C.LayerScaleX(n)),
                                         static_cast<const zrb::TScaleProps*>(C.LayerScaleY(n))}) {
      const double lo = axis->RangeLow(), hi = axis->RangeHigh();
      const std::string where = "layer " + std::to_string(n) +
                                (axis == C.LayerScaleX(n) ? " X " : " Y ") + Num(lo) + " .. " +
                                Num(hi);
      Check(std::isfinite(lo) && std::isfinite(hi), name, where);
    }
}

// The control and its pictures stay within the size bounds.
inline void CheckSize(zrb::TCustomPlotvane& C) {
  const auto within = [](long long W, long long H) {
    return W >= 0 && H >= 0 && W <= zrb::MaxWindowExtent && H <= zrb::MaxWindowExtent &&
           W * H <= zrb::MaxWindowArea;
  };
  Check(within(C.Width(), C.Height()), NameFor("size-bound", C),
        "control " + std::to_string(C.Width()) + " x " + std::to_string(C.Height()));
  Check(within(C.ChartBitmap().Width(), C.ChartBitmap().Height()) &&
            within(C.ControlBitmap().Width(), C.ControlBitmap().Height()),
        NameFor("size-bound", C), "pictures");
}

// The history is empty while off; while on, its index points at an entry and it keeps at most
// ViewHistoryDepth entries.
inline void CheckHistory(const zrb::TCustomPlotvane& C) {
  const int count = C.ViewHistoryCount(), index = C.ViewHistoryIndex();
  const std::string state = "count " + std::to_string(count) + ", index " + std::to_string(index);
  if (!C.ViewHistory()) {
    Check(count == 0 && index == -1, "history-off-empty", state);
    return;
  }
  Check(count == 0 ? index == -1 : index >= 0 && index < count, "history-index", state);
  Check(count <= C.ViewHistoryDepth(), "history-depth",
        state + ", depth " + std::to_string(C.ViewHistoryDepth()));
}

inline void CheckChart(zrb::TCustomPlotvane& C) {
  CheckRanges(C);
  CheckSize(C);
  CheckHistory(C);
}

// The display list as it stands, to compare before and after something that must not change it.
struct TItemsSnapshot {
  explicit TItemsSnapshot(const zrb::TCustomPlotvane& C) {
    const zrb::TDisplayList& list = C.DisplayList();
    Count = list.Count();
    // A hash of every field: cheap enough to take around every paint.
    for (const zrb::ItemRecord& r : list) {
      Mix(r.X), Mix(r.Y), Mix(r.X2), Mix(r.Y2), Mix(r.Color), Mix(r.FillColor);
      Mix(r.EdgeColor1), Mix(r.EdgeColor2), Mix(r.PenStyle), Mix(r.LineWidth), Mix(r.ItemClass);
      Mix(r.ItemKind), Mix(r.Layer), Mix(r.Hollow), Mix(r.EdgeStyle), Mix(r.IntParam);
      Mix(r.Depth), Mix(r.StyleByte), Mix(r.Text.Length);
      for (char c : r.Text.View())
        Mix(c);
    }
  }
  bool operator==(const TItemsSnapshot&) const = default;

  int Count = 0;
  std::uint64_t Hash = 1469598103934665603ull;

 private:
  template <class T>
  void Mix(const T& Value) {
    unsigned char bytes[sizeof Value];
    std::memcpy(bytes, &Value, sizeof Value);
    for (unsigned char b : bytes)
      Hash = (Hash ^ b) * 1099511628211ull;
  }
};

inline bool SamePixels(const platform::TBitmap& A, const platform::TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int y = 0; y < A.Height(); ++y) {
    const std::uint32_t* a = A.ScanLine(y);
    const std::uint32_t* b = B.ScanLine(y);
    std::uint32_t differ = 0;
    for (int x = 0; x < A.Width(); ++x)
      differ |= a[x] ^ b[x];
    if (differ & 0xFFFFFF) return false;
  }
  return true;
}

// A scratch folder of this process for exported files, removed at exit.
inline const std::string& ScratchDir() {
  // Never destroyed: the clean-up at exit runs after the statics are gone.
  static const std::string* dir = [] {
    auto* path = new std::string("/tmp/plotvane-fuzz-" + std::to_string(::getpid()));
    ::mkdir(path->c_str(), 0700);
    std::atexit([] { std::system(("rm -rf '" + ScratchDir() + "'").c_str()); });
    return path;
  }();
  return *dir;
}

inline std::string ReadFile(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// What an exported vector file must look like to open: an SVG document holds only characters
// XML allows, a PDF has its header and its end marker.
inline void CheckVectorFile(const std::string& Path, bool Svg) {
  const std::string text = ReadFile(Path);
  if (Svg) {
    Check(text.find("<svg") != std::string::npos && text.find("</svg>") != std::string::npos,
          "svg-document", Path);
    bool clean = true;
    for (unsigned char c : text)
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') clean = false;
    Check(clean, "svg-valid-xml", "a control character in " + Path);
  } else {
    Check(text.rfind("%PDF-", 0) == 0 && text.find("%%EOF") != std::string::npos, "pdf-document",
          Path);
  }
}

}  // namespace fuzz
