// The include arrows of the repository, and proof that the check sees an include that runs
// against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "IncludeRules.h"

namespace fs = std::filesystem;
using structure_test::CheckIncludes;
using structure_test::TViolation;

namespace {

// Runs the check over the real source tree; the whole list goes into one report, so a single
// failing run shows every offending include instead of the first alone.
TEST(IncludeArrows, NoIncludeOfTheRepositoryRunsAgainstThem) {
  const std::vector<TViolation> found = CheckIncludes(PLOTVANE_SOURCE_DIR);
  std::string report;
  for (const TViolation& v : found)
    report += v.Message() + "\n";
  EXPECT_TRUE(found.empty()) << report;
}

// A small repository of its own: a few library files, each with one include, some allowed and
// some not.
class FakeTree : public ::testing::Test {
 protected:
  // Gives each test a tree named after itself, so differently named tests cannot disturb each
  // other's files. The headers are needed because an include whose target does not exist is mostly
  // taken for a third-party header and skipped: without tests/chart/Support.h, for instance, the
  // case "../chart/Support.h" would yield no violation. They hold no include, so they add no
  // violations of their own.
  void SetUp() override {
    FRoot = fs::path(::testing::TempDir()) /
            ("include-arrows-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached TearDown, and its leftover files would be checked along
    // with the new ones. Removing a path that does not exist is no error.
    fs::remove_all(FRoot);
    for (const char* header :
         {"plotvane/platform/Types.h", "plotvane/platform/qt/QtText.h", "plotvane/base/Errors.h",
          "plotvane/scale/Scale.h", "plotvane/chart/Plotvane.h", "plotvane/widgets/Widget.h",
          "app/MainForm.h", "tests/chart/Support.h", "tests/support/PixelCompare.h",
          "bench/Loops.h"})
      Write(header, "#pragma once\n");
  }
  void TearDown() override { fs::remove_all(FRoot); }

  // An output stream creates no folders, so the parents are made first. The stream is a temporary
  // that closes at the end of its statement, which puts the text on disk before CheckIncludes
  // reads it.
  void Write(const std::string& Relative, const std::string& Text) {
    fs::create_directories((FRoot / Relative).parent_path());
    std::ofstream(FRoot / Relative) << Text;
  }

  fs::path FRoot;
};

// From decides which way a case is checked: when it is empty, To is not looked at and the file
// must have no violation at all.
struct TCase {
  const char* File;
  const char* Include;  // as written after #include
  const char* From;     // "" when the include is allowed
  const char* To;
};

TEST_F(FakeTree, EveryForbiddenArrowIsNamedWithItsFileAndLine) {
  // Each File may appear only once in this table: a second case would overwrite the first one's
  // file, and results are matched to cases by file name alone.
  const std::vector<TCase> cases = {
      {"plotvane/platform/Canvas.cpp", "\"plotvane/chart/Plotvane.h\"", "platform", "chart"},
      {"plotvane/platform/Bitmap.cpp", "\"plotvane/scale/Scale.h\"", "platform", "scale"},
      {"plotvane/platform/Device.cpp", "\"plotvane/base/Errors.h\"", "platform", "base"},
      {"plotvane/platform/Forms.cpp", "\"plotvane/widgets/Widget.h\"", "platform", "widgets"},
      {"plotvane/base/Marks.cpp", "\"plotvane/scale/Scale.h\"", "base", "scale"},
      {"plotvane/base/Frame.cpp", "\"plotvane/chart/Plotvane.h\"", "base", "chart"},
      {"plotvane/scale/ScaleDraw.cpp", "\"plotvane/chart/Plotvane.h\"", "scale", "chart"},
      {"plotvane/chart/Render.cpp", "\"plotvane/widgets/Widget.h\"", "chart", "widgets"},
      {"plotvane/chart/Export.cpp", "<QImage>", "chart", "Qt"},
      {"plotvane/platform/Text.cpp", "<QtGui/QFont>", "platform", "Qt"},
      {"plotvane/scale/Labels.cpp", "\"plotvane/platform/qt/QtText.h\"", "scale", "platform/qt"},
      {"plotvane/chart/Items.cpp", "\"app/MainForm.h\"", "chart", "app"},
      {"plotvane/chart/Mapping.cpp", "\"../../tests/chart/Support.h\"", "chart", "tests/chart"},
      {"plotvane/scale/Ticks.cpp", "\"../../bench/Loops.h\"", "scale", "bench"},
      {"app/MainForm.cpp", "<QWidget>", "app", "Qt"},
      {"app/Main.cpp", "\"plotvane/widgets/Widget.h\"", "app", "widgets"},
      {"bench/Bench.cpp", "\"app/MainForm.h\"", "bench", "app"},
      {"plotvane/chart/Layers.cpp", "\"tests/support/PixelCompare.h\"", "chart", "tests/support"},
      {"bench/Frame.cpp", "\"tests/support/PixelCompare.h\"", "bench", "tests/support"},
      // Test folders share through tests/support alone, and it serves them all.
      {"tests/widgets/HostTest.cpp", "\"../chart/Support.h\"", "tests/widgets", "tests/chart"},
      {"tests/scale/AxisTest.cpp", "\"chart/Support.h\"", "tests/scale", "tests/chart"},
      {"tests/support/Fixture.h", "\"tests/chart/Support.h\"", "tests/support", "tests/chart"},
      {"tests/support/Demo.h", "\"app/MainForm.h\"", "tests/support", "app"},
      // Allowed: down the layers, Qt where it belongs, the tests of the demo.
      {"plotvane/chart/Grid.cpp", "\"plotvane/scale/Scale.h\"", "", ""},
      {"plotvane/scale/Setters.cpp", "\"plotvane/base/Errors.h\"", "", ""},
      {"plotvane/platform/qt/QtHost.cpp", "<QWidget>", "", ""},
      {"plotvane/platform/Screen.cpp", "\"plotvane/platform/qt/QtText.h\"", "", ""},
      {"plotvane/widgets/Widget.cpp", "<QWidget>", "", ""},
      {"tests/app/FormTest.cpp", "\"app/MainForm.h\"", "", ""},
      {"tests/chart/RenderTest.cpp", "\"Support.h\"", "", ""},
      {"tests/chart/FastTest.cpp", "\"tests/support/PixelCompare.h\"", "", ""},
      {"tests/support/Window.h", "<QWidget>", "", ""},
      {"bench/Lines.cpp", "\"Loops.h\"", "", ""},
  };
  // The whole tree is written before the single check, so the cases also show that a violation in
  // one file does not spill over to another.
  for (const TCase& c : cases)
    Write(c.File, "// a file\n\n#include " + std::string(c.Include) + "\n");

  const std::vector<TViolation> found = CheckIncludes(FRoot);
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " includes " + c.Include);
    const auto hit = std::find_if(found.begin(), found.end(),
                                  [&](const TViolation& v) { return v.File == c.File; });
    if (*c.From == '\0') {
      // The streamed message is evaluated only when the assertion fails, and then hit points at a
      // real violation, so the end iterator is not dereferenced.
      EXPECT_EQ(hit, found.end()) << hit->Message();
      continue;
    }
    // ASSERT rather than EXPECT, because the lines below dereference hit; a missing violation ends
    // the test here, with the trace naming the case.
    ASSERT_NE(hit, found.end());
    // The include follows a comment and a blank line, so 3 proves that lines without an include
    // are counted too.
    EXPECT_EQ(hit->Line, 3);
    EXPECT_EQ(hit->Include, c.Include);
    EXPECT_EQ(hit->From, c.From);
    EXPECT_EQ(hit->To, c.To);
    const std::string message = hit->Message();
    EXPECT_NE(message.find(std::string(c.File) + ":3:"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(c.From) + " -> " + c.To), std::string::npos) << message;
  }
}

}  // namespace
