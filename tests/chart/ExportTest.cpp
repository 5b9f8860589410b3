// Export: picture files identical to the window at the same size, laid out by the chart's rules at
// another size, the chart as it was afterwards, SVG elements where the bitmap draws them, and
// errors that leave no file behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelCompare.h"

namespace zrb {
namespace {

namespace fs = std::filesystem;

constexpr platform::TColor kRed = 0x0000FF;

// One SVG element with the attributes it has or inherits from the groups around it.
struct TSvgElement {
  std::string Name;
  std::map<std::string, std::string> Attrs;
  std::string Text;
  double Num(const std::string& Key) const { return std::stod(Attrs.at(Key)); }
};

// Enough of XML for what Qt's SVG generator writes: tags, quoted attributes, text, comments.
// Fails the test on anything it cannot read, so a malformed file does not pass unnoticed.
std::vector<TSvgElement> ParseSvg(const std::string& Xml) {
  std::vector<TSvgElement> out;
  std::vector<std::map<std::string, std::string>> groups{{}};
  std::size_t i = 0;
  while ((i = Xml.find('<', i)) != std::string::npos) {
    if (Xml.compare(i, 4, "<!--") == 0) {
      i = Xml.find("-->", i);
      EXPECT_NE(i, std::string::npos);
      continue;
    }
    if (Xml.compare(i, 2, "<?") == 0) {
      i = Xml.find("?>", i);
      continue;
    }
    if (Xml.compare(i, 2, "</") == 0) {
      const std::size_t end = Xml.find('>', i);
      const std::string name = Xml.substr(i + 2, end - i - 2);
      if (name == "g") groups.pop_back();
      EXPECT_FALSE(groups.empty()) << "unbalanced </g>";
      i = end + 1;
      continue;
    }
    std::size_t p = i + 1;
    while (p < Xml.size() && !std::isspace(static_cast<unsigned char>(Xml[p])) && Xml[p] != '>' &&
           Xml[p] != '/')
      ++p;
    TSvgElement e;
    e.Name = Xml.substr(i + 1, p - i - 1);
    e.Attrs = groups.back();
    bool selfClosing = false;
    for (;;) {
      while (p < Xml.size() && std::isspace(static_cast<unsigned char>(Xml[p])))
        ++p;
      if (p >= Xml.size()) {
        ADD_FAILURE() << "unterminated tag " << e.Name;
        return out;
      }
      if (Xml[p] == '>') break;
      if (Xml[p] == '/') {
        selfClosing = true;
        ++p;
        continue;
      }
      const std::size_t eq = Xml.find('=', p);
      const std::size_t q1 = Xml.find('"', eq);
      const std::size_t q2 = Xml.find('"', q1 + 1);
      if (eq == std::string::npos || q2 == std::string::npos) {
        ADD_FAILURE() << "bad attribute in " << e.Name;
        return out;
      }
      e.Attrs[Xml.substr(p, eq - p)] = Xml.substr(q1 + 1, q2 - q1 - 1);
      p = q2 + 1;
    }
    i = p + 1;
    if (e.Name == "g" && !selfClosing) groups.push_back(e.Attrs);
    if (e.Name == "text" && !selfClosing) {
      const std::size_t end = Xml.find("</text>", i);
      e.Text = Xml.substr(i, end - i);
    }
    out.push_back(e);
  }
  EXPECT_EQ(groups.size(), 1u) << "unclosed <g>";
  return out;
}

std::vector<std::pair<double, double>> Points(const TSvgElement& E) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(E.Attrs.at("points"));
  std::string pair;
  while (in >> pair) {
    const std::size_t comma = pair.find(',');
    points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
  }
  return points;
}

std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using testsupport::SamePixels;

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPreviousEngine = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
    Dir = fs::temp_directory_path() /
          ("plotvane-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Chart = MakeChart(true);
  }
  void TearDown() override {
    Chart.reset();
    fs::remove_all(Dir);
    platform::SetTextEngine(FPreviousEngine);
  }

  // A chart with a caption, a crosshair and a red curve on layer 1 that leaves the chart area
  // at its right end.
  static std::unique_ptr<TPlotvane> MakeChart(bool Shown, int W = 300, int H = 200) {
    auto chart = std::make_unique<TPlotvane>(nullptr);
    chart->SetBounds(0, 0, W, H);
    chart->SetCaption("Export");
    chart->SetSingleLayerRange(1, 0, 0, 100, 50);
    chart->CrossHair(1)->SetMode(TCrossHMode::chBoth);
    chart->CrossHair(1)->SetPosX(30);
    chart->CrossHair(1)->SetPosY(27);
    chart->SetDataColor(kRed);
    chart->MoveTo(5, 5);
    for (int i = 1; i <= 12; ++i)
      chart->LineTo(5 + i * 10, 5 + (i % 3) * 15);
    if (Shown) {
      chart->CreateWnd();
      chart->Paint();
    }
    return chart;
  }

  static std::unique_ptr<platform::TBitmap> Load(const fs::path& Path) {
    auto b = std::make_unique<platform::TBitmap>();
    b->LoadFromFile(Path.string());
    return b;
  }

  fs::path Dir;
  std::unique_ptr<TPlotvane> Chart;

 private:
  std::shared_ptr<platform::TTextEngine> FPreviousEngine;
};

TEST_F(ExportTest, PngAndBmpAreTheWindowPixelForPixel) {
  for (const char* name : {"chart.png", "CHART.Bmp"}) {
    Chart->SaveToFile((Dir / name).string());
    EXPECT_TRUE(SamePixels(*Load(Dir / name), Chart->Surface())) << name;
  }
  Chart->SaveToFile((Dir / "chart.jpeg").string());
  const auto jpeg = Load(Dir / "chart.jpeg");
  EXPECT_EQ(jpeg->Width(), 300);
  EXPECT_EQ(jpeg->Height(), 200);
}

TEST_F(ExportTest, AnotherSizeIsLaidOutAsAChartOfThatSizeAndTheChartStaysAsItWas) {
  Chart->SetIsometric(true);
  Chart->Paint();
  platform::TBitmap window;
  window.Assign(&Chart->Surface());
  platform::TBitmap control;
  control.Assign(&Chart->ControlBitmap());
  const TChartView view = Chart->CurrentView();
  int resizes = 0;
  Chart->OnResize = [&](platform::TObject*) { ++resizes; };
  // A size the control's own placement rules would refuse is still the picture's size.
  Chart->OnCanResize = [&](platform::TObject*, int&, int&, bool& Resize) {
    ++resizes;
    Resize = false;
  };

  Chart->SaveToFile((Dir / "big.png").string(), 480, 0);

  auto reference = MakeChart(true, 480, 200);
  reference->SetIsometric(true);
  reference->Paint();
  EXPECT_TRUE(SamePixels(*Load(Dir / "big.png"), reference->Surface()));
  EXPECT_EQ(Chart->Width(), 300);
  EXPECT_EQ(Chart->Height(), 200);
  EXPECT_EQ(Chart->CurrentView(), view);
  EXPECT_TRUE(SamePixels(Chart->Surface(), window));
  EXPECT_TRUE(SamePixels(Chart->ControlBitmap(), control));
  EXPECT_EQ(resizes, 0);
}

TEST_F(ExportTest, RangesComeBackExactlyWhateverTheRulesSetSinceAllowNow) {
  // A span held from before MinRange grew past it, and an isometric chart whose rule the export's
  // other size re-derives: the restore must not refuse the old span or derive it again.
  Chart->SetLayerRange(2, 0, 0.25, 1, 0.75);
  Chart->LayerScaleY(2)->SetMinRange(2);
  Chart->SetIsometric(true);
  Chart->SetLayerRange(3, -5, 1, 5, 3);
  Chart->LayerScaleY(3)->SetMinRange(100);
  Chart->Paint();
  const TChartView view = Chart->CurrentView();
  platform::TBitmap control;
  control.Assign(&Chart->ControlBitmap());
  for (const char* name : {"iso.png", "iso.svg"}) {
    Chart->SaveToFile((Dir / name).string(), 283, 275);
    EXPECT_EQ(Chart->CurrentView(), view) << name;
    EXPECT_TRUE(SamePixels(Chart->ControlBitmap(), control)) << name;
  }
}

TEST_F(ExportTest, AChartNeverShownExportsAndStaysUnpainted) {
  auto hidden = MakeChart(false);
  hidden->SaveToFile((Dir / "hidden.png").string());
  EXPECT_TRUE(SamePixels(*Load(Dir / "hidden.png"), Chart->Surface()));
  EXPECT_TRUE(hidden->SuppressPaint());
}

TEST_F(ExportTest, ErrorsSayWhatIsWrongAndLeaveNoFile) {
  try {
    Chart->SaveToFile((Dir / "chart.gif").string());
    ADD_FAILURE() << "no exception";
  } catch (const EZRBPlotvaneError& e) {
    EXPECT_NE(std::string(e.what()).find(".png, .bmp, .jpg, .jpeg, .svg or .pdf"),
              std::string::npos)
        << e.what();
  }
  for (const char* name : {"missing/chart.png", "missing/chart.svg", "missing/chart.pdf"})
    EXPECT_THROW(Chart->SaveToFile((Dir / name).string()), EZRBPlotvaneError) << name;
  EXPECT_TRUE(fs::is_empty(Dir));

  // A failed save keeps the file that was there.
  fs::create_directories(Dir / "locked");
  std::ofstream(Dir / "locked" / "chart.png") << "old";
  fs::permissions(Dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool enforced = !std::ofstream(Dir / "locked" / "probe");  // root writes anyway
  if (enforced) {
    EXPECT_THROW(Chart->SaveToFile((Dir / "locked" / "chart.png").string()), EZRBError);
  }
  fs::permissions(Dir / "locked", fs::perms::owner_all);
  if (enforced) {
    EXPECT_EQ(ReadFile(Dir / "locked" / "chart.png"), "old");
  }
}

TEST_F(ExportTest, SvgElementsLieWhereTheBitmapDrawsThem) {
  Chart->SaveToFile((Dir / "chart.svg").string());
  const platform::TBitmap& window = Chart->Surface();
  const std::vector<TSvgElement> svg = ParseSvg(ReadFile(Dir / "chart.svg"));
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(svg.front().Name, "svg");
  EXPECT_EQ(svg.front().Attrs.at("viewBox"), "0 0 300 200");

  const TChartArea area = Chart->ChartArea();
  int curveVertices = 0, onRed = 0;
  bool background = false, caption = false;
  for (const TSvgElement& e : svg) {
    if (e.Name == "polyline" && e.Attrs.at("stroke") == "#ff0000") {
      for (const auto& [x, y] : Points(e)) {
        ++curveVertices;
        // Cut at the edge of the chart bitmap, one pixel wider than the ChartArea.
        EXPECT_GE(x, area.Left);
        EXPECT_LE(x, area.Right + 1.0);
        onRed +=
            window.Pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))) == kRed;
      }
    }
    if (e.Name == "rect" && e.Attrs.at("fill") == "#ffffff" && e.Num("x") - 0.5 == area.Left &&
        e.Num("y") - 0.5 == area.Top && e.Num("width") + 1 == area.Width() &&
        e.Num("height") + 1 == area.Height())
      background = true;
    if (e.Name == "text" && e.Text == "Export") {
      caption = true;
      // Right-aligned at the chart area's right edge: 6 characters of 8 pixels.
      EXPECT_EQ(e.Num("x"), 300 - Chart->MarginRight() - 48);
      EXPECT_GT(e.Num("y"), Chart->MarginTop() + Chart->CaptionPosY());
    }
  }
  EXPECT_TRUE(background);
  EXPECT_TRUE(caption);
  // Ten points inside the ranges and the one where the curve is cut.
  EXPECT_EQ(curveVertices, 11);
  // Every vertex but the cut one (on the frame column) is a pixel the bitmap drew red.
  EXPECT_EQ(onRed, curveVertices - 1);
}

TEST_F(ExportTest, SvgBackgroundPictureIsAnImageOverTheChartArea) {
  platform::TBitmap picture(4, 4);
  picture.SaveToFile((Dir / "back.png").string());
  Chart->BackGroundImg()->SetIncludePath(true);
  Chart->BackGroundImg()->SetName((Dir / "back.png").string());
  Chart->SaveToFile((Dir / "picture.svg").string());
  const TChartArea area = Chart->ChartArea();
  bool found = false;
  for (const TSvgElement& e : ParseSvg(ReadFile(Dir / "picture.svg")))
    if (e.Name == "image") {
      found = true;
      EXPECT_EQ(e.Num("x"), area.Left);
      EXPECT_EQ(e.Num("y"), area.Top);
      EXPECT_EQ(e.Num("width"), area.Width());
      EXPECT_EQ(e.Num("height"), area.Height());
    }
  EXPECT_TRUE(found);
}

TEST_F(ExportTest, SizesPastThePictureBoundAreRefusedByName) {
  const int width = Chart->Width(), height = Chart->Height();
  for (const auto& [w, h] : {std::pair{20000, 15000}, {10000, 8000}, {40000, 100}, {100, 40000}}) {
    const fs::path file = Dir / ("big-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    try {
      Chart->SaveToFile(file.string(), w, h);
      ADD_FAILURE() << w << " x " << h << ": no exception";
    } catch (const EZRBPlotvaneError& e) {
      EXPECT_NE(std::string(e.what()).find("32767"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("67108864"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_THROW(Chart->CopyToClipboard(w, h), EZRBPlotvaneError);
  }
  EXPECT_EQ(Chart->Width(), width);
  EXPECT_EQ(Chart->Height(), height);
  // The largest picture the bound allows is written at exactly that size.
  Chart->SaveToFile((Dir / "widest.bmp").string(), 32767, 100);
  const auto widest = Load(Dir / "widest.bmp");
  EXPECT_EQ(widest->Width(), 32767);
  EXPECT_EQ(widest->Height(), 100);
}

TEST_F(ExportTest, TheChartIsExactlyAsBeforeAndRendersAlikeTwiceInARow) {
  // Margins wider than the control: the margin setters allow it, SetBounds would not.
  Chart->SetMarginLeft(250);
  Chart->SetMarginRight(100);
  ASSERT_EQ(Chart->Width(), 300);
  platform::TBitmap picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      picture.SetPixel(x, y, static_cast<platform::TColor>(0x102030 * (x + 1) + 0x0A * y));
  picture.SaveToFile((Dir / "back.bmp").string());
  Chart->BackGroundImg()->SetIncludePath(true);
  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfTile);
  Chart->BackGroundImg()->SetName((Dir / "back.bmp").string());
  Chart->SetMarginLeft(30);
  Chart->SetMarginRight(20);
  Chart->Paint();
  platform::TBitmap before;
  before.Assign(&Chart->Surface());

  for (const char* name : {"same.png", "other.png", "same.svg", "other.svg"}) {
    const bool other = std::string(name).starts_with("other");
    Chart->SaveToFile((Dir / name).string(), other ? 500 : 0, other ? 90 : 0);
    Chart->Paint();
    EXPECT_TRUE(SamePixels(Chart->Surface(), before)) << name;
    Chart->Paint();
    EXPECT_TRUE(SamePixels(Chart->Surface(), before)) << name;
  }
  EXPECT_EQ(Chart->BackGroundImg()->Name(), (Dir / "back.bmp").string());

  // A picture first decoded by the export is still drawn by the window afterwards.
  auto hidden = MakeChart(false);
  hidden->BackGroundImg()->SetIncludePath(true);
  hidden->BackGroundImg()->SetFillMode(TBkgFill::bfTile);
  hidden->BackGroundImg()->SetName((Dir / "back.bmp").string());
  hidden->SetMarginLeft(30);
  hidden->SetMarginRight(20);
  hidden->SaveToFile((Dir / "hidden.png").string());
  hidden->CreateWnd();
  hidden->Paint();
  EXPECT_TRUE(SamePixels(hidden->Surface(), before));
  EXPECT_TRUE(SamePixels(*Load(Dir / "hidden.png"), before));

  Chart->SetMarginLeft(250);
  Chart->SetMarginRight(100);
  Chart->SaveToFile((Dir / "narrow.png").string(), 600, 400);
  EXPECT_EQ(Chart->Width(), 300);
  EXPECT_EQ(Chart->Height(), 200);
}

TEST_F(ExportTest, SvgStaysXmlWithControlCharactersInAnyText) {
  const std::string nasty = std::string(
                                "a\x01"
                                "b\x1F"
                                "c\x7F"
                                "d\t<&>\"'") +
                            '\0' + "e\x0B\xEF\xBF\xBF";
  Chart->SetCaption(nasty);
  Chart->Scale1X()->SetCaption(nasty);
  Chart->Scale1Y()->SetCaption(nasty);
  Chart->TextLabel(1)->SetCaption(nasty);
  Chart->TextLabel(1)->SetPosX(50);
  Chart->TextLabel(1)->SetPosY(25);
  Chart->TextLabel(1)->SetVisible(true);
  ItemRecord text;
  text.ItemKind = ikText;
  text.Layer = 1;
  text.X = 50;
  text.Y = 10;
  text.IntParam = 10;
  text.Text.Set(nasty);
  Chart->AppendItem(text);
  Chart->SaveToFile((Dir / "control.svg").string());
  const std::string xml = ReadFile(Dir / "control.svg");
  int texts = 0;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(xml[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
      ADD_FAILURE() << "control character " << int(c) << " at byte " << i;
  }
  for (const TSvgElement& e : ParseSvg(xml))
    if (e.Name == "text" && e.Text.find("a") != std::string::npos &&
        e.Text.find("&lt;&amp;&gt;") != std::string::npos)
      ++texts;
  EXPECT_GE(texts, 4);
}

TEST_F(ExportTest, NamesWithANulOrInvalidUtf8AreRefused) {
  const std::string good = (Dir / "chart").string();
  for (const std::string& name : {good + std::string("\0x", 2) + ".png", good + "\xFF\xFE.png",
                                  good + "\xC3(.svg", good + "\xED\xA0\x80.pdf"}) {
    try {
      Chart->SaveToFile(name);
      ADD_FAILURE() << "no exception";
    } catch (const EZRBPlotvaneError& e) {
      EXPECT_NE(std::string(e.what()).find("file name"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(fs::is_empty(Dir));
  // Any valid UTF-8 is written under exactly that name.
  const std::string unicode = (Dir / "Diagramm \xC3\xA4\xE2\x82\xAC.png").string();
  Chart->SaveToFile(unicode);
  EXPECT_TRUE(fs::exists(fs::u8path(unicode)));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator{}), 1);
}

TEST_F(ExportTest, PdfIsWritten) {
  Chart->SaveToFile((Dir / "chart.PDF").string(), 600, 400);
  const std::string pdf = ReadFile(Dir / "chart.PDF");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(Chart->Width(), 300);
}

}  // namespace
}  // namespace zrb

namespace zrb {
namespace {

// A picture at a scale is the chart drawn at that resolution, the picture the window of a screen
// of that ratio shows, and the chart is as it was afterwards; its vector file has the detail of
// that resolution on a page as large.
TEST_F(ExportTest, AtAScaleThePictureIsTheDevicePictureAtThatRatio) {
  platform::TBitmap control;
  control.Assign(&Chart->ControlBitmap());
  const TChartView view = Chart->CurrentView();
  Chart->SaveToFile((Dir / "double.png").string(), 0, 0, 2);
  EXPECT_EQ(Chart->Width(), 300);
  EXPECT_EQ(Chart->CurrentView(), view);
  EXPECT_TRUE(SamePixels(Chart->ControlBitmap(), control));
  EXPECT_EQ(Chart->DevicePicture(), nullptr);

  Chart->SetDeviceRatio(2);
  Chart->Paint();
  ASSERT_NE(Chart->DevicePicture(), nullptr);
  const auto saved = Load(Dir / "double.png");
  EXPECT_TRUE(SamePixels(*saved, *Chart->DevicePicture()));
  // The window's device picture stays its own through an export of another size and scale.
  platform::TBitmap device;
  device.Assign(Chart->DevicePicture());
  Chart->SaveToFile((Dir / "triple.bmp").string(), 200, 150, 3);
  EXPECT_EQ(Load(Dir / "triple.bmp")->Width(), 600);
  EXPECT_TRUE(SamePixels(*Chart->DevicePicture(), device));

  Chart->SaveToFile((Dir / "double.svg").string(), 0, 0, 2);
  const std::vector<TSvgElement> svg = ParseSvg(ReadFile(Dir / "double.svg"));
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(svg.front().Attrs.at("viewBox"), "0 0 600 400");
}

TEST_F(ExportTest, ScalesOutsideOneToEightAreRefusedByName) {
  for (double scale : {0.0, -1.0, 0.5, 8.5, 1e300, std::nan(""), HUGE_VAL}) {
    const fs::path file = Dir / "scaled.png";
    try {
      Chart->SaveToFile(file.string(), 0, 0, scale);
      ADD_FAILURE() << scale << " was accepted";
    } catch (const EZRBPlotvaneError& e) {
      EXPECT_NE(std::string(e.what()).find("must be a number from 1 to 8"), std::string::npos)
          << e.what();
    }
    EXPECT_FALSE(fs::exists(file)) << scale;
  }
  // Within the factor but past the picture bound at it.
  EXPECT_THROW(Chart->SaveToFile((Dir / "huge.png").string(), 20000, 0, 2), EZRBPlotvaneError);
}

}  // namespace
}  // namespace zrb
