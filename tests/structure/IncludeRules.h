// The one-way arrows between the folders of the repository, checked on the #include lines of
// its sources. The rules are data (which folder may include which), so that a new folder or a
// new arrow is one line in IncludeRules.cpp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace structure_test {

// One #include that runs against an arrow.
struct TViolation {
  std::string File;     // relative to the repository root
  int Line = 0;         // 1-based
  std::string Include;  // the line's target as written, with its quotes or brackets
  std::string From;     // the folder of the including file, e.g. "scale"
  std::string To;       // the folder the include resolves to, e.g. "chart" or "Qt"
  std::string Why;      // what the arrow protects

  // "plotvane/scale/Scale.cpp:12: #include "plotvane/chart/Plotvane.h" runs against the arrows:
  // scale -> chart is forbidden (an axis works without a chart)"
  std::string Message() const;
};

// The folder a repository path belongs to for the arrows: "platform", "platform/qt", "base",
// "scale", "chart", "widgets", "start" (the two start headers), "app", "tests/<folder>",
// "bench", "fuzz", "examples", or "" for paths the arrows do not cover.
std::string RoomOf(const std::string& RelativePath);

// Reads every C++ source and header under the checked folders of Root and returns the includes
// that run against the arrows, in file and line order.
std::vector<TViolation> CheckIncludes(const std::filesystem::path& Root);

}  // namespace structure_test
