// Picture export: a canvas hands its calls to a vector sink without drawing other pixels, the SVG
// document cuts what crosses a canvas's bounds, files appear only when complete, the clipboard
// gets the picture.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/PictureExport.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes down each call as a line of text with the canvas state that matters for it.
class TRecordingSink : public TVectorSink {
 public:
  // Writes the points in the order and the canvas coordinates in which they arrive. The line from
  // (1, 1) to (8, 3) on a canvas placed at (30, 40) becomes "line@30,40 1,1 8,3 pen 255".
  void Polyline(const TCanvas& C, std::span<const TPoint> P) override {
    std::string s = "line" + At(C);
    for (const TPoint& p : P) {
      s += ' ';
      s += std::to_string(p.X);
      s += ',';
      s += std::to_string(p.Y);
    }
    Calls.push_back(s + " pen " + std::to_string(C.Pen()->Color()));
  }
  // Keeps the vertex count, not the vertices, so a polygon with moved corners would still give the
  // same line.
  void Polygon(const TCanvas& C, std::span<const TPoint> P) override {
    Calls.push_back("polygon" + At(C) + " " + std::to_string(P.size()));
  }
  void Rectangle(const TCanvas& C, const TRect& R) override {
    Calls.push_back("rect" + At(C) + Box(R));
  }
  void Ellipse(const TCanvas& C, const TRect& R) override {
    Calls.push_back("ellipse" + At(C) + Box(R));
  }
  void FillRect(const TCanvas& C, const TRect& R) override {
    Calls.push_back("fill" + At(C) + Box(R));
  }
  void Pixel(const TCanvas& C, int X, int Y, TColor Color) override {
    Calls.push_back("pixel" + At(C) + " " + std::to_string(X) + "," + std::to_string(Y) + " " +
                    std::to_string(Color));
  }
  // E goes in as width x height, which makes the expected line depend on the metrics of the text
  // engine in use.
  void Text(const TCanvas& C, int X, int Y, std::string_view T, TSize E) override {
    Calls.push_back("text" + At(C) + " " + std::to_string(X) + "," + std::to_string(Y) + " " +
                    std::string(T) + " " + std::to_string(E.cx) + "x" + std::to_string(E.cy));
  }
  // The target rectangle comes first, then the source's width, then the part of the source that is
  // taken; the source's height is not written.
  void Image(const TCanvas& C, const TRect& D, const TBitmap& S, const TRect& R) override {
    Calls.push_back("image" + At(C) + Box(D) + " of " + std::to_string(S.Width()) + Box(R));
  }
  // One entry per call in order of arrival, so comparing the whole vector finds a missing, an
  // extra and a misplaced call alike.
  std::vector<std::string> Calls;

 private:
  // The origin is written apart from the coordinates: a canvas that added it to the points itself
  // would give different text.
  static std::string At(const TCanvas& C) {
    return "@" + std::to_string(C.VectorOrigin().X) + "," + std::to_string(C.VectorOrigin().Y);
  }
  static std::string Box(const TRect& R) {
    return " " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
           std::to_string(R.Right) + "," + std::to_string(R.Bottom);
  }
};

// The order of these calls is the order of the expected lines in the test below; a call added here
// needs its line there. MoveTo has no line of its own, its point being the start of the next line.
void DrawScene(TCanvas& C, const TBitmap& Picture, const TBitmap& Composed) {
  C.Pen()->SetColor(clRed);
  C.MoveTo(1, 1);
  C.LineTo(8, 3);
  const TPoint tri[] = {{2, 2}, {6, 2}, {4, 6}};
  C.Polygon(tri);
  C.Rectangle(1, 1, 5, 4);
  C.Ellipse(3, 3, 9, 8);
  C.FillRect(TRect{0, 0, 2, 2});
  C.SetPixel(7, 7, clBlue);
  C.TextOut(2, 3, "ab");
  C.Draw(4, 4, Picture);
  C.StretchDraw(TRect{0, 0, 6, 6}, Picture);
  C.Draw(0, 0, Composed);
}

// Draws one scene on two equal bitmaps, one of them with a sink, then compares the pixels and the
// recorded calls. The fixed metrics make "ab" measure 16x16 whatever fonts are installed.
TEST(VectorSinkTest, EveryCallReachesTheSinkAndThePixelsStayTheSame) {
  auto previous = SetTextEngine(MakeFixedMetricsTextEngine());
  TBitmap picture(3, 2), composed(2, 2), plain(10, 10), recorded(10, 10);
  TRecordingSink sink, inner;
  composed.Canvas()->SetVectorSink(&inner);
  DrawScene(*plain.Canvas(), picture, composed);
  recorded.Canvas()->SetVectorSink(&sink, TPoint{30, 40});
  DrawScene(*recorded.Canvas(), picture, composed);
  // Put back before the checks, because a failing ASSERT_EQ leaves the test at once and later
  // tests would inherit the fixed metrics.
  SetTextEngine(previous);

  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(plain.Pixel(x, y), recorded.Pixel(x, y)) << x << "," << y;
  const std::vector<std::string> expected = {
      "line@30,40 1,1 8,3 pen 255",
      "polygon@30,40 3",
      "rect@30,40 1,1,5,4",
      "ellipse@30,40 3,3,9,8",
      "fill@30,40 0,0,2,2",
      "pixel@30,40 7,7 16711680",
      "text@30,40 2,3 ab 16x16",
      "image@30,40 4,4,7,6 of 3 0,0,3,2",
      "image@30,40 0,0,6,6 of 3 0,0,3,2",
      // The composed bitmap's own calls went to its sink: no picture of it here.
  };
  EXPECT_EQ(sink.Calls, expected);
}

// Gives each test an empty directory of its own and a reader that flattens a finished SVG into a
// list of elements. The directory being empty at the start is what lets tests prove with is_empty
// that nothing was written.
class VectorDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qt::EnsureQtApplication();
    Dir = fs::temp_directory_path() /
          ("plotvane-vector-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that ended before TearDown may have left under the same name.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Every element with the attributes of the groups around it.
  struct TElement {
    std::string Name;
    QXmlStreamAttributes Attrs;
    std::string Attr(const char* Key) const { return Attrs.value(Key).toString().toStdString(); }
  };
  std::vector<TElement> Read(const fs::path& Path) {
    QFile file(QString::fromStdString(Path.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<TElement> out;
    // Starts with one empty set, so back() is valid outside all groups. Each "g" pushes one set
    // and its end pops one, which keeps this first entry in place.
    std::vector<QXmlStreamAttributes> groups{{}};
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        QXmlStreamAttributes attrs = groups.back();
        for (const auto& a : xml.attributes()) {
          // An element's own attribute replaces the inherited one of the same name, so a lookup by
          // name can't find the outer group's value.
          attrs.erase(std::remove_if(attrs.begin(), attrs.end(),
                                     [&](const auto& b) { return b.name() == a.name(); }),
                      attrs.end());
          attrs.append(a);
        }
        // Pushed after merging, so nested groups add up. Attributes of other elements are not
        // handed down to their children.
        if (xml.name() == u"g") groups.push_back(attrs);
        out.push_back(TElement{xml.name().toString().toStdString(), attrs});
      } else if (xml.isEndElement() && xml.name() == u"g") {
        groups.pop_back();
      }
    }
    // atEnd() also becomes true on a parse error, so without this check a broken document would
    // pass as a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
  }
  fs::path Dir;
};

TEST_F(VectorDocumentTest, SvgCutsWhatCrossesTheCanvasBounds) {
  const fs::path path = Dir / "cut.svg";
  auto document = CreateVectorDocument(path.string(), TPictureFormat::pfSvg, 40, 40);
  // A 20 x 30 canvas whose (0, 0) lies at (5, 5) of the document.
  TBitmap area(20, 30);
  TCanvas& c = *area.Canvas();
  c.SetVectorSink(document.get(), TPoint{5, 5});
  c.Pen()->SetColor(clRed);
  c.MoveTo(-10, 5);
  // Runs from x = -10 to 30 on a canvas 20 wide, so 0 to 20 remains; with the origin at 5 that is
  // 5 to 25. The y is 5 + 5 plus half a pixel, 10.5.
  c.LineTo(30, 5);
  c.Pen()->SetColor(clBlue);
  c.Rectangle(2, 2, 6, 6);      // inside: a rectangle
  c.Rectangle(15, 2, 40, 20);   // crossing: cut to a path
  c.Rectangle(50, 50, 60, 60);  // outside: nothing
  // With a clear brush the texts bring no filled cell that could add to the shapes counted below.
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  c.TextOut(1, 1, "in");      // inside: text
  c.TextOut(16, 1, "cut");    // crossing: the glyphs' outlines, cut
  c.TextOut(-90, 1, "gone");  // outside: nothing
  EXPECT_FALSE(fs::exists(path)) << "the name appears only when the document is complete";
  document->Finish();

  int lines = 0, rects = 0, paths = 0, texts = 0;
  for (const TElement& e : Read(path)) {
    if (e.Name == "polyline") {
      ++lines;
      EXPECT_EQ(e.Attr("stroke"), "#ff0000");
      EXPECT_EQ(e.Attr("points"), "5,10.5 25,10.5 ");
    } else if (e.Name == "rect") {
      ++rects;
      // 2 + 5 plus half a pixel. The right edge 6 is exclusive, so the outline runs from pixel 2
      // to pixel 5, a width of 3.
      EXPECT_EQ(e.Attr("x"), "7.5");
      EXPECT_EQ(e.Attr("width"), "3");
      EXPECT_EQ(e.Attr("stroke"), "#0000ff");
    } else if (e.Name == "path") {
      ++paths;
    } else if (e.Name == "text") {
      ++texts;
      EXPECT_EQ(e.Attr("x"), "6");
    }
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(rects, 1);
  EXPECT_EQ(paths, 3);  // interior and outline of the crossing rectangle, the cut text
  EXPECT_EQ(texts, 1);
}

// The document goes out of scope without Finish(), after something was drawn into it. The
// directory must then be empty, which also rules out a partial file under some other name.
TEST_F(VectorDocumentTest, AnUnfinishedDocumentLeavesNoFile) {
  for (auto format : {TPictureFormat::pfSvg, TPictureFormat::pfPdf}) {
    const fs::path path = Dir / (format == TPictureFormat::pfSvg ? "x.svg" : "x.pdf");
    {
      auto document = CreateVectorDocument(path.string(), format, 10, 10);
      TBitmap b(10, 10);
      b.Canvas()->SetVectorSink(document.get());
      b.Canvas()->Rectangle(0, 0, 5, 5);
    }
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_TRUE(fs::is_empty(Dir));
  // A missing directory is reported when the document is created, before any drawing is spent on
  // it.
  EXPECT_THROW(CreateVectorDocument((Dir / "no" / "x.svg").string(), TPictureFormat::pfSvg, 5, 5),
               EInvalidGraphic);
}

TEST_F(VectorDocumentTest, BitmapFilesAndTheClipboardHoldThePicture) {
  TBitmap b(3, 2);
  b.SetPixel(1, 1, clRed);
  // Both formats are lossless, so the colours read back can be compared exactly.
  for (auto [name, format] :
       {std::pair{"b.png", TPictureFormat::pfPng}, std::pair{"b.bmp", TPictureFormat::pfBmp}}) {
    WriteBitmapFile(b, (Dir / name).string(), format);
    TBitmap back;
    back.LoadFromFile((Dir / name).string());
    EXPECT_EQ(back.Pixel(1, 1), clRed) << name;
    EXPECT_EQ(back.Pixel(0, 0), clWhite) << name;
  }
  EXPECT_THROW(WriteBitmapFile(b, (Dir / "no" / "b.png").string(), TPictureFormat::pfPng),
               EInvalidGraphic);
  // A bitmap without pixels is refused, and the check after it makes sure that no empty file stays
  // behind.
  EXPECT_THROW(WriteBitmapFile(TBitmap(), (Dir / "e.png").string(), TPictureFormat::pfPng),
               EInvalidGraphic);
  EXPECT_FALSE(fs::exists(Dir / "e.png"));

  CopyBitmapToClipboard(b);
  const QImage image = QGuiApplication::clipboard()->image();
  // Stops here if the clipboard gave no picture of the right size, since the pixel read next would
  // lie outside it.
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
}

// A name Qt or the system would take as another one is refused by every writer and reader, and
// named in the message with the odd bytes shown.
TEST_F(VectorDocumentTest, NamesThatWouldNameAnotherFileAreRefused) {
  const std::string dir = Dir.string() + "/";
  for (const std::string& name :
       {dir + std::string("a\0b.png", 7), dir + "\xFF.png", dir + "\xC0\xAF.png",
        dir + "\xED\xB0\x80.png", dir + "\xF4\x90\x80\x80.png", dir + "\xE2\x82.png"}) {
    EXPECT_FALSE(FileNameFault(name).empty()) << PrintableFileName(name);
    TBitmap b(3, 2);
    // Caught by hand instead of with EXPECT_THROW, because the message has to be examined too.
    try {
      WriteBitmapFile(b, name, TPictureFormat::pfPng);
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find("\\x"), std::string::npos) << e.what();
    }
    EXPECT_THROW(CreateVectorDocument(name, TPictureFormat::pfSvg, 5, 5), EInvalidGraphic);
    EXPECT_THROW(b.SaveToFile(name), EInvalidGraphic);
  }
  // The refusal has to come before anything is created, even under a shortened or altered name.
  EXPECT_TRUE(fs::is_empty(Dir));
  TBitmap b(3, 2);
  // This file must exist for the next check to mean anything: a reader that cut the name at its
  // zero byte would open "a" and succeed.
  b.SaveToFile(dir + "a");
  TBitmap back;
  EXPECT_THROW(back.LoadFromFile(dir + std::string("a\0b", 3)), EInvalidGraphic);
  // Well-formed names beyond ASCII must pass; an empty result means no fault.
  for (const std::string& name : {dir + "plain.png", dir + "\xC3\xA4\xF0\x9F\x98\x80.png"})
    EXPECT_EQ(FileNameFault(name), "") << name;
}

// The extension is taken from the last part of the path and needs a dot: "dir.png/a" and "png" are
// both unknown. The format is compared just for known names, so the {} in the other rows is a
// filler.
TEST(PictureFormatTest, ExtensionsInAnyCase) {
  struct {
    const char* Name;
    bool Known;
    TPictureFormat Format;
  } cases[] = {{"a.png", true, TPictureFormat::pfPng},
               {"dir.x/A.JPG", true, TPictureFormat::pfJpeg},
               {"a.jpeg", true, TPictureFormat::pfJpeg},
               {"a.Bmp", true, TPictureFormat::pfBmp},
               {"a.svg", true, TPictureFormat::pfSvg},
               {"a.PDF", true, TPictureFormat::pfPdf},
               {"a.gif", false, {}},
               {"dir.png/a", false, {}},
               {"png", false, {}}};
  for (const auto& c : cases) {
    TPictureFormat f{};
    EXPECT_EQ(PictureFormatOf(c.Name, f), c.Known) << c.Name;
    if (c.Known) {
      EXPECT_EQ(f, c.Format) << c.Name;
    }
  }
}

}  // namespace
}  // namespace platform
