// Replays drawing cases recorded from a real GDI implementation, each on a fresh bitmap, through
// the device layer and, where the case can be said with a pen and a brush, through TCanvas, and
// requires every pixel to match.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "plotvane/platform/Device.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelCompare.h"

namespace {

using nlohmann::json;
using namespace platform;

// The source directory is fixed at compile time, so the executable reads the data from the source
// tree, not from beside itself.
const std::string kDataDir = std::string(PLOTVANE_SOURCE_DIR) + "/tests/platform/data/gdi/";

// Opening at the end lets tellg give the size, so the text is read in one go. A file that cannot
// be opened gives an empty string, which leaves CaseIds empty and makes ResultById return null.
std::string ReadFile(const std::string& Name) {
  std::ifstream in(kDataDir + Name, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// Every case runs as a process of its own, so each reads only its own entries: the files are
// scanned as text for the case's id (ids are [a-z0-9_]) and only that entry is parsed; counting
// the brackets outside strings finds where the entry ends.
std::string Balanced(const std::string& Text, std::size_t Open) {
  // Open must be the index of the opening bracket: it takes the depth to 1, and the bracket that
  // brings it back to 0 ends the entry. Braces and square brackets share one count, which is
  // enough for well-formed JSON.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = Open; i < Text.size(); ++i) {
    const char c = Text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      // Brackets in strings do not count: in {"a": "}"} only the last brace closes the entry.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return Text.substr(Open, i - Open + 1);
    }
  }
  // The text ended before the brackets balanced. json::parse throws on the empty string, so the
  // case fails instead of running on half an entry.
  return {};
}

const std::string& CasesText() {
  // Read once per process and kept, since CaseIds and CaseById both search it.
  static const std::string text = ReadFile("cases.json");
  return text;
}

std::vector<std::string> CaseIds() {
  std::vector<std::string> ids;
  const std::string& text = CasesText();
  // Matched as text, including the one space after the colon, so a cases.json written with other
  // spacing would yield no ids.
  const std::string key = "\"id\": \"";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const std::size_t begin = at + key.size();
    ids.push_back(text.substr(begin, text.find('"', begin) - begin));
  }
  return ids;
}

json CaseById(const std::string& Id) {
  const std::string& text = CasesText();
  // The closing quote is part of the search, so an id such as line_1 does not find line_10.
  const std::size_t at = text.find("\"id\": \"" + Id + "\"");
  if (at == std::string::npos) return json();
  // The nearest brace before the id is taken as the start of the entry, so no nested object may
  // stand ahead of the id within its entry.
  return json::parse(Balanced(text, text.rfind('{', at)));
}

json ResultById(const std::string& Id) {
  const std::string text = ReadFile("results.json");
  // Searching from "cases" onwards keeps the same text in an earlier part of the file from being
  // taken for a result.
  const std::size_t cases = text.find("\"cases\":");
  if (cases == std::string::npos) return json();
  const std::size_t at = text.find("\"" + Id + "\":", cases);
  if (at == std::string::npos) return json();
  return json::parse(Balanced(text, text.find('{', at)));
}

// Each row is run-length coded as colour, count, colour, count: [255, 3, 0, 2] gives three pixels
// of 255, then two of 0. The rows are joined in order into one flat list, which PixelDiff takes
// together with the width and height.
std::vector<TColor> ExpectedPixels(const json& Entry) {
  std::vector<TColor> pixels;
  for (const json& row : Entry["rows"])
    for (std::size_t i = 0; i + 1 < row.size(); i += 2)
      pixels.insert(pixels.end(), row[i + 1].get<std::size_t>(), row[i].get<TColor>());
  return pixels;
}

std::vector<TPoint> Points(const json& List) {
  std::vector<TPoint> pts;
  for (const json& p : List)
    pts.push_back(TPoint{p[0].get<int>(), p[1].get<int>()});
  return pts;
}

TDevicePenStyle StyleByName(const std::string& Name) {
  static const std::map<std::string, TDevicePenStyle> styles = {
      {"solid", TDevicePenStyle::Solid},
      {"dash", TDevicePenStyle::Dash},
      {"dot", TDevicePenStyle::Dot},
      {"dashdot", TDevicePenStyle::DashDot},
      {"dashdotdot", TDevicePenStyle::DashDotDot},
      {"clear", TDevicePenStyle::Null},
      {"insideframe", TDevicePenStyle::InsideFrame}};
  // A name that is not in the table makes at throw, so a misspelt style fails the case instead of
  // drawing with some other pen.
  return styles.at(Name);
}

const std::map<std::string, TRop2>& Rops() {
  static const std::map<std::string, TRop2> rops = {{"black", TRop2::Black},
                                                    {"notmergepen", TRop2::NotMergePen},
                                                    {"masknotpen", TRop2::MaskNotPen},
                                                    {"notcopypen", TRop2::NotCopyPen},
                                                    {"maskpennot", TRop2::MaskPenNot},
                                                    {"not", TRop2::Not},
                                                    {"xor", TRop2::XorPen},
                                                    {"notmaskpen", TRop2::NotMaskPen},
                                                    {"maskpen", TRop2::MaskPen},
                                                    {"notxorpen", TRop2::NotXorPen},
                                                    {"nop", TRop2::Nop},
                                                    {"mergenotpen", TRop2::MergeNotPen},
                                                    {"copy", TRop2::CopyPen},
                                                    {"mergepennot", TRop2::MergePenNot},
                                                    {"mergepen", TRop2::MergePen},
                                                    {"white", TRop2::White}};
  return rops;
}

// Holds the same sixteen names as Rops, so a rop2 op finds its mode on both paths; a name added to
// one table is needed in the other as well.
const std::map<std::string, TPenMode>& PenModes() {
  static const std::map<std::string, TPenMode> modes = {{"black", TPenMode::pmBlack},
                                                        {"notmergepen", TPenMode::pmNotMerge},
                                                        {"masknotpen", TPenMode::pmMaskNotPen},
                                                        {"notcopypen", TPenMode::pmNotCopy},
                                                        {"maskpennot", TPenMode::pmMaskPenNot},
                                                        {"not", TPenMode::pmNot},
                                                        {"xor", TPenMode::pmXor},
                                                        {"notmaskpen", TPenMode::pmNotMask},
                                                        {"maskpen", TPenMode::pmMask},
                                                        {"notxorpen", TPenMode::pmNotXor},
                                                        {"nop", TPenMode::pmNop},
                                                        {"mergenotpen", TPenMode::pmMergeNotPen},
                                                        {"copy", TPenMode::pmCopy},
                                                        {"mergepennot", TPenMode::pmMergePenNot},
                                                        {"mergepen", TPenMode::pmMerge},
                                                        {"white", TPenMode::pmWhite}};
  return modes;
}

void Fill(TBitmap& Bitmap, TColor Color) {
  for (int y = 0; y < Bitmap.Height(); ++y)
    for (int x = 0; x < Bitmap.Width(); ++x)
      Bitmap.SetPixel(x, y, Color);
}

// One device serves all ops of a case, so what the pen, brush and mode ops select stays in force
// for the drawing ops after them. Element 0 names the op and the rest are its arguments; a pen op
// holds colour, width and style in that order.
void ReplayOnDevice(const json& Case, TBitmap& Bitmap) {
  TDevice dc(Bitmap);
  for (const json& op : Case["ops"]) {
    const std::string name = op[0];
    if (name == "pen") {
      dc.SelectPen(StyleByName(op[3]), op[2], op[1]);
    } else if (name == "brush") {
      if (op[2] == "solid")
        dc.SelectSolidBrush(op[1]);
      else
        dc.SelectNullBrush();
    } else if (name == "bkmode") {
      dc.SetBkMode(op[1] == "opaque" ? TBkMode::Opaque : TBkMode::Transparent);
    } else if (name == "bkcolor") {
      dc.SetBkColor(op[1]);
    } else if (name == "rop2") {
      dc.SetRop2(Rops().at(op[1]));
    } else if (name == "fillmode") {
      dc.SetPolyFillMode(op[1] == "winding" ? TPolyFillMode::Winding : TPolyFillMode::Alternate);
    } else if (name == "moveto") {
      dc.MoveTo(op[1], op[2]);
    } else if (name == "lineto") {
      dc.LineTo(op[1], op[2]);
    } else if (name == "polyline") {
      dc.Polyline(Points(op[1]));
    } else if (name == "polygon") {
      dc.Polygon(Points(op[1]));
    } else if (name == "rectangle") {
      dc.Rectangle(op[1], op[2], op[3], op[4]);
    } else if (name == "ellipse") {
      dc.Ellipse(op[1], op[2], op[3], op[4]);
    } else if (name == "fillrect") {
      dc.FillRect(Rect(op[1], op[2], op[3], op[4]));
    } else if (name == "pixel") {
      dc.SetPixel(op[1], op[2], op[3]);
    } else {
      // Reported without stopping the replay. ReplayOnCanvas passes over unknown names in silence,
      // which is enough because the device replay runs first.
      ADD_FAILURE() << "unknown op " << name;
    }
  }
}

// A canvas ties the background to its brush (solid: opaque in the brush colour; clear:
// transparent) and always fills polygons alternately. Before each drawing op the replay picks the
// canvas brush that gives the op the state it needs: the case's own brush for fills, and for the
// gaps of a one-pixel styled pen a brush in the background colour (or a clear one). Returns false
// when no brush fits, e.g. a dashed outline whose gaps and fill want different colours.
bool ReplayOnCanvas(const json& Case, TBitmap& Bitmap) {
  TCanvas& canvas = *Bitmap.Canvas();
  // The state of a new GDI device context: opaque white background, white brush, alternate
  // filling. A case that leaves one of these unset relies on it.
  bool opaque = true, brushSolid = true, winding = false, dashed = false;
  TColor bk = clWhite, brush = clWhite;
  // Only the clear branch sets a style, so after a clear brush the solid branch depends on
  // SetColor making the brush solid again.
  auto useBrush = [&](bool Solid, TColor Color) {
    if (Solid)
      canvas.Brush()->SetColor(Color);
    else
      canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  };
  // Lines use the brush only for their gaps; shapes need the case's brush, and their dashed
  // outlines a background that agrees with it.
  auto forLine = [&] {
    // A line without gaps never shows the brush, so the canvas brush can stay as it is.
    if (dashed) useBrush(opaque, bk);
    return true;
  };
  auto forShape = [&] {
    // One canvas brush has to serve both gaps and fill. An opaque white background with a solid
    // red brush needs white gaps around a red inside, so the case is given up; a transparent
    // background with a clear brush, or one colour for both, can be drawn.
    if (dashed && (opaque != brushSolid || (opaque && bk != brush))) return false;
    useBrush(brushSolid, brush);
    return true;
  };
  for (const json& op : Case["ops"]) {
    const std::string name = op[0];
    if (name == "pen") {
      static const std::map<std::string, TPenStyle> styles = {
          {"solid", TPenStyle::psSolid},
          {"dash", TPenStyle::psDash},
          {"dot", TPenStyle::psDot},
          {"dashdot", TPenStyle::psDashDot},
          {"dashdotdot", TPenStyle::psDashDotDot},
          {"clear", TPenStyle::psClear},
          {"insideframe", TPenStyle::psInsideFrame}};
      const std::string style = op[3];
      // GDI leaves gaps only in pens up to one pixel wide, width 0 included, so a wider dash pen
      // makes no demand on the background.
      dashed =
          op[2].get<int>() <= 1 && style != "solid" && style != "clear" && style != "insideframe";
      canvas.Pen()->SetStyle(styles.at(style));
      canvas.Pen()->SetWidth(op[2]);
      canvas.Pen()->SetColor(op[1]);
    } else if (name == "brush") {
      // Only remembered here. The canvas brush is chosen just before each drawing op, since a
      // line's gaps may need another colour than the next shape's fill.
      brushSolid = op[2] == "solid";
      brush = op[1];
    } else if (name == "bkmode") {
      opaque = op[1] == "opaque";
    } else if (name == "bkcolor") {
      bk = op[1];
    } else if (name == "fillmode") {
      winding = op[1] == "winding";
    } else if (name == "rop2") {
      canvas.Pen()->SetMode(PenModes().at(op[1]));
    } else if (name == "moveto") {
      canvas.MoveTo(op[1], op[2]);
    } else if (name == "lineto") {
      forLine();
      canvas.LineTo(op[1], op[2]);
    } else if (name == "polyline") {
      forLine();
      canvas.Polyline(Points(op[1]));
    } else if (name == "polygon") {
      // Giving up in mid-case leaves the bitmap partly drawn, so the caller may compare it only
      // when the result is true.
      if (winding || !forShape()) return false;
      canvas.Polygon(Points(op[1]));
    } else if (name == "rectangle") {
      if (!forShape()) return false;
      canvas.Rectangle(op[1], op[2], op[3], op[4]);
    } else if (name == "ellipse") {
      if (!forShape()) return false;
      canvas.Ellipse(op[1], op[2], op[3], op[4]);
    } else if (name == "fillrect") {
      // FillRect draws no outline, so a dashed pen cannot conflict with the brush and no check is
      // needed.
      useBrush(brushSolid, brush);
      canvas.FillRect(Rect(op[1], op[2], op[3], op[4]));
    } else if (name == "pixel") {
      canvas.SetPixel(op[1], op[2], op[3]);
    }
  }
  return true;
}

class RecordedCase : public testing::TestWithParam<std::string> {};

TEST_P(RecordedCase, MatchesEveryPixel) {
  const json c = CaseById(GetParam());
  const json expected = ResultById(GetParam());
  // A lookup that finds no entry returns null JSON; stopping here keeps the lines below from
  // indexing into it.
  ASSERT_TRUE(c.is_object() && expected.is_object()) << GetParam() << " is missing";
  const int w = c["w"], h = c["h"];
  const std::vector<TColor> want = ExpectedPixels(expected);

  TBitmap onDevice(w, h);
  Fill(onDevice, c["bg"]);
  ReplayOnDevice(c, onDevice);
  // An empty difference means that every pixel matches. The check does not stop the test, so the
  // canvas replay runs even when the device differs.
  const std::string deviceDiff = testsupport::PixelDiff(onDevice, w, h, want);
  EXPECT_EQ(deviceDiff, "") << GetParam() << " on the device";

  TBitmap onCanvas(w, h);
  Fill(onCanvas, c["bg"]);
  // A case that TCanvas cannot express rests on the device replay alone.
  if (ReplayOnCanvas(c, onCanvas)) {
    EXPECT_EQ(testsupport::PixelDiff(onCanvas, w, h, want), "") << GetParam() << " on TCanvas";
  }
}

INSTANTIATE_TEST_SUITE_P(Gdi, RecordedCase, testing::ValuesIn(CaseIds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // The id becomes part of the test's name, where GoogleTest takes only
                           // letters, digits and underscores, and no name twice.
                           return info.param;
                         });

TEST(RecordedCases, AreAllPresent) {
  // Parsing both files whole checks the text scan: it must find as many ids as there are parsed
  // cases, and the results must hold as many entries. A missing file fails here too, because empty
  // text does not parse, while the replay suite would merely have no cases.
  const json cases = json::parse(CasesText());
  const json results = json::parse(ReadFile("results.json"));
  EXPECT_GE(CaseIds().size(), 300u);
  EXPECT_EQ(cases["cases"].size(), CaseIds().size());
  EXPECT_EQ(results["cases"].size(), CaseIds().size());
}

}  // namespace
