/*
 * Scans the sources of a repository line by line and reports each #include that leads from one
 * folder to another it may not use. CheckIncludes drives the work: RoomOf turns the including
 * file's path into a room, and the target is either recognised as Qt by its spelling or found on
 * disk by Resolve and given a room in the same way. Allowed then judges the pair, and Why is asked
 * only for a refused one. Rooms are plain strings, so a name must be spelled alike in the tables,
 * in RoomOf and in the rules. Nothing is preprocessed: an include inside an inactive #if counts as
 * well.
 */
#include "IncludeRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace structure_test {

namespace {

// Each name is both a folder under plotvane and its room. Files in a folder missing from this list
// are not checked, while an include of such a file is refused to everyone.
const std::array<std::string, 5> kModules = {"platform", "base", "scale", "chart", "widgets"};
const std::array<std::string, 6> kCheckedFolders = {"plotvane", "app",  "tests",
                                                    "bench",    "fuzz", "examples"};
// The rooms open to tests, benchmarks and fuzz targets; Why also uses the set to tell the library
// from the programs around it.
const std::set<std::string> kLibrary = {"platform", "platform/qt", "base", "scale",
                                        "chart",    "widgets",     "start"};

bool StartsWith(const std::string& S, const std::string& Prefix) {
  return S.compare(0, Prefix.size(), Prefix) == 0;
}

bool IsTests(const std::string& Room) {
  return StartsWith(Room, "tests/");
}

// Which folders a file of Room may include. The library's rooms follow the layers; the programs
// around it (demo, tests, benchmarks, fuzz targets, examples) use the library from above.
bool Allowed(const std::string& From, const std::string& To) {
  if (From == To) return true;
  // Arrows are not followed transitively: chart may include platform, and platform may include
  // platform/qt, yet chart may not include platform/qt. Every permitted pair has to be listed.
  static const std::set<std::pair<std::string, std::string>> kArrows = {
      {"platform", "platform/qt"},
      {"platform/qt", "platform"},
      {"platform/qt", "Qt"},
      {"base", "platform"},
      {"scale", "base"},
      {"scale", "platform"},
      {"chart", "scale"},
      {"chart", "base"},
      {"chart", "platform"},
      // The widgets are the library's Qt surface: they may name Qt types and reach the Qt side
      // of the platform that hosts their control.
      {"widgets", "start"},
      {"widgets", "chart"},
      {"widgets", "scale"},
      {"widgets", "base"},
      {"widgets", "platform"},
      {"widgets", "platform/qt"},
      {"widgets", "Qt"},
      {"start", "chart"},
      {"start", "scale"},
      {"start", "base"},
      {"start", "platform"},
      {"start", "widgets"},
      {"app", "start"},
      {"app", "chart"},
      {"app", "scale"},
      {"app", "base"},
      {"app", "platform"},
  };
  if (kArrows.count({From, To}) != 0) return true;
  // Test rooms are open-ended, one per folder under tests, so they are judged by rule instead of
  // by pairs in the table. Includes within one test folder have already passed as the same room.
  if (IsTests(From)) {
    if (kLibrary.count(To) != 0 || To == "Qt") return true;
    if (To == "app") return From == "tests/app" || From == "tests/e2e";
    // Test folders share through the test support only, which itself includes no test folder.
    return To == "tests/support";
  }
  if (From == "bench" || From == "fuzz") return kLibrary.count(To) != 0 || To == "Qt";
  if (From == "examples") return (kLibrary.count(To) != 0 && To != "platform/qt") || To == "Qt";
  return false;
}

// The first matching reason wins, so the order matters. Qt and app are tested before the line
// about the library standing alone, since neither is in kLibrary and both would otherwise get that
// text.
std::string Why(const std::string& From, const std::string& To) {
  if (To == "Qt") return "Qt is included only in platform/qt and widgets";
  if (To == "platform/qt") return "the Qt side of the platform is private to the platform";
  if (To == "app") return "the demo program is included only by its own tests";
  if (IsTests(From) && IsTests(To))
    return "test folders share their helpers through tests/support, never with each other";
  if (kLibrary.count(From) != 0 && kLibrary.count(To) == 0)
    return "the library stands alone: it never includes tests, benchmarks, fuzz targets or "
           "examples";
  if (To == "widgets") return "nothing below the widgets depends on them";
  if (From == "platform") return "the platform knows nothing of the chart library";
  if (From == "base") return "the shared chart types sit below both the axis and the chart";
  if (From == "scale") return "an axis works without a chart";
  if (From == "chart" && To == "start") return "the start headers are for programs";
  return "the arrows run app -> chart -> scale -> base -> platform -> Qt and widgets -> chart, "
         "platform";
}

// Goes by spelling alone: QWidget and QtGui/QFont match, while QImage.h does not, because no dot
// may come before a slash.
bool IsQtHeader(const std::string& Name) {
  static const std::regex kQt(R"(^Q[A-Za-z0-9_]*(/.*)?$)");
  return std::regex_match(Name, kQt);
}

bool IsSource(const fs::path& P) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx"};
  return kExtensions.count(P.extension().string()) != 0;
}

// The repository path an include names, or "" when it names no file of the repository.
std::string Resolve(const fs::path& Root, const std::string& IncluderRelative, bool Quoted,
                    const std::string& Name) {
  // Candidates are tried in order and the first existing file wins: the includer's folder, the
  // repository root, then tests. For "chart/Support.h" in tests/scale/AxisTest.cpp, the first two
  // give tests/scale/chart/Support.h and chart/Support.h; if neither exists, tests/chart/Support.h
  // is tried.
  std::vector<fs::path> candidates;
  if (Quoted) candidates.push_back(fs::path(IncluderRelative).parent_path() / Name);
  candidates.push_back(fs::path(Name));
  if (Quoted && StartsWith(IncluderRelative, "tests/"))
    candidates.push_back("tests" / fs::path(Name));
  for (const fs::path& c : candidates) {
    const fs::path relative = c.lexically_normal();
    // After normalising, a leading ".." means the path climbs out of the repository.
    if (relative.empty() || StartsWith(relative.generic_string(), "..")) continue;
    if (fs::exists(Root / relative)) return relative.generic_string();
  }
  // A library path that does not exist still names its folder (the compiler will say the rest).
  if (StartsWith(Name, "plotvane/")) return fs::path(Name).lexically_normal().generic_string();
  return "";
}

}  // namespace

std::string TViolation::Message() const {
  return File + ":" + std::to_string(Line) + ": #include " + Include +
         " runs against the arrows: " + From + " -> " + To + " is forbidden (" + Why + ")";
}

std::string RoomOf(const std::string& RelativePath) {
  const std::string& p = RelativePath;
  // Must come before the loop over the modules, where the same path would match
  // "plotvane/platform/" and lose its separate room.
  if (StartsWith(p, "plotvane/platform/qt/")) return "platform/qt";
  for (const std::string& m : kModules)
    if (StartsWith(p, "plotvane/" + m + "/")) return m;
  // 9 is the length of "plotvane/": with no further slash, the file lies directly in that folder.
  if (StartsWith(p, "plotvane/") && p.find('/', 9) == std::string::npos) return "start";
  if (StartsWith(p, "app/")) return "app";
  if (StartsWith(p, "tests/")) {
    // The search starts after "tests/", 6 characters. In tests/chart/RenderTest.cpp the next slash
    // is at 11, giving "tests/chart"; a file directly in tests has no room.
    const auto slash = p.find('/', 6);
    return slash == std::string::npos ? "" : p.substr(0, slash);
  }
  for (const char* folder : {"bench", "fuzz", "examples"})
    if (StartsWith(p, std::string(folder) + "/")) return folder;
  return "";
}

std::vector<TViolation> CheckIncludes(const fs::path& Root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<fs::path> files;
  for (const std::string& folder : kCheckedFolders) {
    // Iterating over a missing folder would throw, and a tree need not have them all.
    if (!fs::is_directory(Root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(Root / folder))
      if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<TViolation> found;
  for (const fs::path& file : files) {
    // Forward slashes on every platform, as the prefixes in RoomOf expect.
    const std::string relative = fs::relative(file, Root).generic_string();
    const std::string from = RoomOf(relative);
    if (from.empty()) continue;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      const bool quoted = m[1] == "\"";
      const std::string name = m[2];
      std::string to;
      // Has to precede Resolve, which finds no repository file for a name like QWidget, so the
      // include would be skipped as third-party.
      if (!quoted && IsQtHeader(name)) {
        to = "Qt";
      } else {
        const std::string target = Resolve(Root, relative, quoted, name);
        if (target.empty()) continue;  // a system or third-party header
        to = RoomOf(target);
        // A target without a room keeps its full path, which matches no arrow, so the include is
        // refused and the message shows the path.
        if (to.empty()) to = target;
      }
      if (Allowed(from, to)) continue;
      found.push_back({relative, number, (quoted ? "\"" : "<") + name + (quoted ? "\"" : ">"), from,
                       to, Why(from, to)});
    }
  }
  return found;
}

}  // namespace structure_test
