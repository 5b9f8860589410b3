#include "plotvane/platform/qt/QtText.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace platform::qt {

std::string ResolveFontFamily(const std::string& Name) {
  EnsureQtApplication();
  const QString family = QString::fromStdString(Name);
  if (!family.isEmpty() && QFontDatabase::hasFamily(family)) return Name;
  // Liberation Sans first: its widths are those of the classic sans faces the stored forms were
  // laid out with, so captions fit the controls they were written for.
  for (const char* sans : {"Liberation Sans", "DejaVu Sans", "Noto Sans"})
    if (QFontDatabase::hasFamily(QString::fromLatin1(sans))) return sans;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
}

namespace {

// Negative heights give the character (em) height, positive ones the whole cell height; 0 asks
// for the default of 8 points.
int PixelSize(QFont Font, int Height) {
  if (Height == 0) Height = -11;
  if (Height < 0) return std::max(-Height, 1);
  Font.setPixelSize(100);
  const QFontMetricsF metrics(Font);
  const double cell = metrics.ascent() + metrics.descent();
  if (cell <= 0) return Height;
  return std::max(1, static_cast<int>(std::lround(Height * 100.0 / cell)));
}

}  // namespace

QFont ToQFont(const TFont& Font) {
  EnsureQtApplication();
  QFont font(QString::fromStdString(ResolveFontFamily(Font.Name())));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelSize(font, Font.Height()));
  font.setBold(Font.Style().Contains(TFontStyle::fsBold));
  font.setItalic(Font.Style().Contains(TFontStyle::fsItalic));
  font.setUnderline(Font.Style().Contains(TFontStyle::fsUnderline));
  font.setStrikeOut(Font.Style().Contains(TFontStyle::fsStrikeOut));
  return font;
}

namespace {

QColor ToQColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// A Qt font with the metrics every call needs, made once per platform font.
struct TFontEntry {
  explicit TFontEntry(const QFont& AFont)
      : Font(AFont), Metrics(AFont), Ascent(Metrics.ascent()), Height(Metrics.height()) {}
  QFont Font;
  QFontMetrics Metrics;
  int Ascent;
  int Height;
};

// What drawing a text needs besides the pixels, relative to the top-left corner of the text
// cell: its advance, the logical bounds of its characters (which decide the area whose top bytes
// are cleared) and the tight bounds of its glyphs' ink.
struct TTextLayout {
  int Width = 0;
  bool HasBounds = false;
  bool HasInk = false;
  QRect Bounds;
  QRect Ink;
  bool Drawn = false;
};

// Pixels of one text as Qt draws it over a known background, for the part of its area that lands
// on the bitmap, row by row; kUntouched where Qt leaves the pixel alone. Usable is false when Qt
// was seen to write beyond the glyphs' ink; such a text is always drawn afresh.
struct TTextPatch {
  bool Pending = false;  // seen once, not drawn into a patch yet
  bool Usable = false;
  std::vector<std::uint32_t> Pixels;
};

// The glyphs of a long text placed on one line, relative to its left end and top (Baseline down).
struct TGlyphLine {
  bool Usable = false;
  QList<QGlyphRun> Runs;
  double Baseline = 0;
};

// From this many characters (and pixels of advance) on, a text is drawn a glyph run at a time.
constexpr std::size_t kLongText = 1024;

// Least recently used entries go first once either bound is passed.
template <class TValue>
class TLruCache {
 public:
  TLruCache(std::size_t MaxEntries, std::size_t MaxBytes)
      : FMaxEntries(MaxEntries), FMaxBytes(MaxBytes) {}

  TValue* Find(const std::string& Key) {
    auto it = FIndex.find(Key);
    if (it == FIndex.end()) return nullptr;
    FOrder.splice(FOrder.begin(), FOrder, it->second);
    return &it->second->Value;
  }

  void Erase(const std::string& Key) {
    auto it = FIndex.find(Key);
    if (it == FIndex.end()) return;
    FBytes -= it->second->Bytes;
    FOrder.erase(it->second);
    FIndex.erase(it);
  }

  // Key must not be present.
  TValue& Insert(const std::string& Key, TValue Value, std::size_t Bytes) {
    Bytes += Key.size() + sizeof(TEntry);
    FOrder.push_front(TEntry{Key, std::move(Value), Bytes});
    FIndex[Key] = FOrder.begin();
    FBytes += Bytes;
    // The newest entry stays even when it alone passes the budget.
    while (FOrder.size() > 1 && (FOrder.size() > FMaxEntries || FBytes > FMaxBytes)) {
      FBytes -= FOrder.back().Bytes;
      FIndex.erase(FOrder.back().Key);
      FOrder.pop_back();
    }
    return FOrder.front().Value;
  }

 private:
  struct TEntry {
    std::string Key;
    TValue Value;
    std::size_t Bytes;
  };
  std::size_t FMaxEntries;
  std::size_t FMaxBytes;
  std::size_t FBytes = 0;
  std::list<TEntry> FOrder;
  std::unordered_map<std::string, typename std::list<TEntry>::iterator> FIndex;
};

// The largest part of one text on a bitmap that is kept as pixels (a full-width label of the
// demo window is a few tens of thousands).
constexpr std::int64_t kMaxPatchPixels = std::int64_t{1} << 18;
// The largest scratch picture a kept drawing is made in (twice, once): the part on the bitmap
// padded by the font's height on every side. A font far taller than the bitmap would ask for
// gigabytes there; its text is drawn directly, which costs only what reaches the bitmap. Texts
// of fonts up to several hundred points still keep their drawings.
constexpr std::int64_t kMaxScratchPixels = std::int64_t{1} << 22;

// Appends the bytes of a plain value to a cache key.
template <class T>
void AppendKey(std::string& Key, const T& Value) {
  Key.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

// Texts are measured once and drawn from pixels kept from their first drawing. A kept drawing
// is reused only where it is provably what Qt would draw again: the same font, colour, text and
// background mode, over a destination that is one colour wherever the text's area reaches (the
// cell excepted when it is filled first), and the same part of the text on the bitmap. Glyphs
// land at the same offsets from any whole-pixel origin, so such a drawing differs only in place.
class TQtTextEngine final : public TTextEngine {
 public:
  TSize Measure(const TFont& Font, std::string_view Text) override {
    const TFontEntry& font = FontFor(Font);
    return TSize{LayoutFor(font, Text).Width, font.Height};
  }

  void Draw(TBitmap& Target, int X, int Y, const TFont& Font, std::string_view Text, bool Opaque,
            TColor Background) override {
    if (Target.Width() <= 0 || Target.Height() <= 0) return;
    const TFontEntry& font = FontFor(Font);
    TTextLayout& layout = LayoutFor(font, Text);
    const int width = layout.Width;
    const int height = font.Height;
    // Far-away text cannot reach the bitmap; keep QPainter away from coordinates it cannot hold.
    const std::int64_t margin = 4 * static_cast<std::int64_t>(height) + 64;
    if (X > Target.Width() + margin || Y > Target.Height() + margin ||
        static_cast<std::int64_t>(X) + width + margin < 0 ||
        static_cast<std::int64_t>(Y) + height + margin < 0)
      return;
    if (!layout.HasBounds) {
      layout.Bounds = font.Metrics.boundingRect(ToQString(Text)).translated(0, font.Ascent);
      layout.HasBounds = true;
    }
    const QRect area = TextArea(font, layout, width);
    const TColor ink = Font.Color();
    // A text is drawn afresh the first time; from its second drawing on (the next paint, as a
    // rule) its pixels are worth keeping.
    if (!FastPaths().TextCache || !std::exchange(layout.Drawn, true)) {
      DrawDirect(Target, X, Y, font, Text, ink, Opaque, Background, width, area);
      return;
    }
    if (!layout.HasInk) {
      layout.Ink = font.Metrics.tightBoundingRect(ToQString(Text)).translated(0, font.Ascent);
      layout.HasInk = true;
    }
    if (!DrawKept(Target, X, Y, font, Text, ink, Opaque, Background, width, area, layout.Ink))
      DrawDirect(Target, X, Y, font, Text, ink, Opaque, Background, width, area);
  }

 private:
  const TFontEntry& FontFor(const TFont& Font) {
    // Labels come in runs of one font, so the last one is checked before the map.
    if (FLast && FLastName == Font.Name() && FLastHeight == Font.Height() &&
        FLastStyle == Font.Style().Bits())
      return *FLast;
    EnsureQtApplication();
    const auto key = std::make_tuple(Font.Name(), Font.Height(), Font.Style().Bits());
    auto it = FFonts.find(key);
    if (it == FFonts.end())
      it = FFonts.emplace(key, std::make_unique<TFontEntry>(ToQFont(Font))).first;
    FLast = it->second.get();
    FLastName = Font.Name();
    FLastHeight = Font.Height();
    FLastStyle = Font.Style().Bits();
    return *FLast;
  }

  static QString ToQString(std::string_view Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
  }

  // The layout of a text, measured once while the cache is on.
  TTextLayout& LayoutFor(const TFontEntry& Font, std::string_view Text) {
    if (!FastPaths().TextCache) {
      FScratchLayout = TTextLayout{};
      FScratchLayout.Width = Font.Metrics.horizontalAdvance(ToQString(Text));
      return FScratchLayout;
    }
    FKey.clear();
    AppendKey(FKey, &Font);
    FKey.append(Text);
    if (TTextLayout* layout = FLayouts.Find(FKey)) return *layout;
    TTextLayout layout;
    layout.Width = Font.Metrics.horizontalAdvance(ToQString(Text));
    return FLayouts.Insert(FKey, layout, 0);
  }

  // The rectangle whose top bytes a drawing clears, relative to the top-left corner of the
  // cell: the characters' bounds and the cell with two pixels to spare.
  static QRect TextArea(const TFontEntry& Font, const TTextLayout& Layout, int Width) {
    return Layout.Bounds.united(QRect(0, 0, Width, Font.Height)).adjusted(-2, -2, 2, 2);
  }

  // The one place that asks Qt to draw text: the cell's top-left corner at (X, Y).
  void PaintText(QPainter& Painter, int X, int Y, const TFontEntry& Font, std::string_view Text,
                 TColor Ink, bool Opaque, TColor Background, int Width) {
    if (Opaque) Painter.fillRect(QRect(X, Y, Width, Font.Height), ToQColor(Background));
    Painter.setFont(Font.Font);
    Painter.setPen(ToQColor(Ink));
    if (const TGlyphLine* line = LongLine(Font, Text, Width)) {
      PaintVisibleGlyphs(Painter, X, Y, Font, *line);
      return;
    }
    Painter.drawText(QPoint(X, Y + Font.Ascent), ToQString(Text));
  }

  // A long text's glyphs as Qt shapes and places it on one line (left to right, no decoration
  // lines), made once; null for a short text or one that does not qualify.
  const TGlyphLine* LongLine(const TFontEntry& Font, std::string_view Text, int Width) {
    if (!FastPaths().TextCache || Text.size() < kLongText || Width < static_cast<int>(kLongText))
      return nullptr;
    if (Font.Font.underline() || Font.Font.strikeOut() || Font.Font.overline()) return nullptr;
    FLineKey.clear();
    AppendKey(FLineKey, &Font);
    FLineKey.append(Text);
    if (const TGlyphLine* line = FLines.Find(FLineKey)) return line->Usable ? line : nullptr;
    TGlyphLine made = MakeGlyphLine(Font, ToQString(Text));
    std::size_t bytes = 0;
    for (const QGlyphRun& run : made.Runs)
      bytes +=
          static_cast<std::size_t>(run.glyphIndexes().size()) * (sizeof(quint32) + sizeof(QPointF));
    const TGlyphLine& line = FLines.Insert(FLineKey, std::move(made), bytes);
    return line.Usable ? &line : nullptr;
  }

  static TGlyphLine MakeGlyphLine(const TFontEntry& Font, const QString& Text) {
    TGlyphLine line;
    for (const QChar c : Text)
      if (c.unicode() < 0x20 || c.category() == QChar::Separator_Line ||
          c.category() == QChar::Separator_Paragraph || c.direction() == QChar::DirR ||
          c.direction() == QChar::DirAL)
        return line;
    QTextLayout layout(Text, Font.Font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setNumColumns(static_cast<int>(Text.size()));
    layout.endLayout();
    if (textLine.textLength() != Text.size()) return line;
    line.Runs = layout.glyphRuns();
    for (const QGlyphRun& run : line.Runs)
      if (run.isRightToLeft() || run.overline() || run.underline() || run.strikeOut()) return line;
    line.Baseline = textLine.ascent();
    line.Usable = true;
    return line;
  }

  // Only the glyphs that can reach the painter's device, at the places the whole line gives
  // them: the pixels of drawing the whole text, without its cost.
  static void PaintVisibleGlyphs(QPainter& Painter, int X, int Y, const TFontEntry& Font,
                                 const TGlyphLine& Line) {
    const double reach = 8.0 * Font.Height + 64;
    const double from = -static_cast<double>(X) - reach;
    const double to = static_cast<double>(Painter.device()->width()) - X + reach;
    const QPointF origin(X, Y + Font.Ascent - Line.Baseline);
    for (const QGlyphRun& run : Line.Runs) {
      const QList<quint32> indexes = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      QList<quint32> visibleIndexes;
      QList<QPointF> visiblePositions;
      for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (positions[i].x() < from || positions[i].x() > to) continue;
        visibleIndexes.push_back(indexes[i]);
        visiblePositions.push_back(positions[i]);
      }
      if (visibleIndexes.isEmpty()) continue;
      QGlyphRun visible(run);
      visible.setGlyphIndexes(visibleIndexes);
      visible.setPositions(visiblePositions);
      Painter.drawGlyphRun(origin, visible);
    }
  }

  // Drawing straight into the bitmap through QPainter.
  void DrawDirect(TBitmap& Target, int X, int Y, const TFontEntry& Font, std::string_view Text,
                  TColor Ink, bool Opaque, TColor Background, int Width, const QRect& Area) {
    QImage image(reinterpret_cast<uchar*>(Target.Bits()), Target.Width(), Target.Height(),
                 static_cast<qsizetype>(Target.Stride()) * 4, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      PaintText(painter, X, Y, Font, Text, Ink, Opaque, Background, Width);
    }
    // QPainter sets the unused top byte; keep stored pixels 0x00RRGGBB.
    const QRect area = Area.translated(X, Y);
    const int x0 = std::max(area.left(), 0);
    const int x1 = std::min(area.left() + area.width(), Target.Width());
    const int y0 = std::max(area.top(), 0);
    const int y1 = std::min(area.top() + area.height(), Target.Height());
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = Target.ScanLine(y);
      for (int x = x0; x < x1; ++x)
        row[x] &= kPixelMask;
    }
  }

  bool DrawKept(TBitmap& Target, int X, int Y, const TFontEntry& Font, std::string_view Text,
                TColor Ink, bool Opaque, TColor Background, int Width, const QRect& Area,
                const QRect& InkRect);
  TTextPatch MakePatch(const TFontEntry& Font, std::string_view Text, TColor Ink, bool Opaque,
                       TColor Background, int Width, std::uint32_t Surround, const QRect& Window,
                       const QRect& Reach, const QRect& Cell);

  std::map<std::tuple<std::string, int, std::uint32_t>, std::unique_ptr<TFontEntry>> FFonts;
  const TFontEntry* FLast = nullptr;
  std::string FLastName;
  int FLastHeight = 0;
  std::uint32_t FLastStyle = 0;
  TLruCache<TTextLayout> FLayouts{8192, 4u << 20};
  TLruCache<TTextPatch> FPatches{2048, 16u << 20};
  TLruCache<TGlyphLine> FLines{64, 64u << 20};
  TTextLayout FScratchLayout;
  std::string FKey;
  std::string FLineKey;  // apart from FKey, which a patch being made still needs
};

// How far around the part on the bitmap a kept drawing is checked for pixels Qt writes beyond
// the glyphs' metrics.
std::int64_t ScratchPad(const TFontEntry& Font) {
  return std::int64_t{Font.Height} + 8;
}

// Marks a pixel of a kept drawing that Qt leaves alone; stored pixels never have the top byte.
constexpr std::uint32_t kUntouched = 0xFF000000u;

// Whether (X, Y) lies in R.
bool Inside(const QRect& R, std::int64_t X, std::int64_t Y) {
  return X >= R.left() && X < std::int64_t{R.left()} + R.width() && Y >= R.top() &&
         Y < std::int64_t{R.top()} + R.height();
}

// The kept drawing of a text; false when the destination is not of one colour where the glyphs
// fall or the text's drawing cannot be kept, and then nothing was drawn. Qt changes only the
// pixels under the glyphs' ink (and the cell when it fills it); the rest of the text's area
// merely loses its top byte, whatever it holds.
bool TQtTextEngine::DrawKept(TBitmap& Target, int X, int Y, const TFontEntry& Font,
                             std::string_view Text, TColor Ink, bool Opaque, TColor Background,
                             int Width, const QRect& Area, const QRect& InkRect) {
  // The part of the area on the bitmap, relative to the cell.
  const std::int64_t left = std::max<std::int64_t>(Area.left(), -static_cast<std::int64_t>(X));
  const std::int64_t top = std::max<std::int64_t>(Area.top(), -static_cast<std::int64_t>(Y));
  const std::int64_t right = std::min<std::int64_t>(
      static_cast<std::int64_t>(Area.left()) + Area.width(), std::int64_t{Target.Width()} - X);
  const std::int64_t bottom = std::min<std::int64_t>(
      static_cast<std::int64_t>(Area.top()) + Area.height(), std::int64_t{Target.Height()} - Y);
  if (left >= right || top >= bottom || (right - left) * (bottom - top) > kMaxPatchPixels)
    return false;
  const std::int64_t pad = ScratchPad(Font);
  if ((right - left + 2 * pad) * (bottom - top + 2 * pad) > kMaxScratchPixels) return false;
  const QRect window(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top));
  const QRect cell = Opaque ? QRect(0, 0, Width, Font.Height) : QRect();
  const QRect reach = InkRect.adjusted(-1, -1, 1, 1) & window;

  // The destination under the glyphs must be one colour (the filled cell shows none of it).
  bool found = false;
  std::uint32_t surround = 0;
  for (int y = reach.top(); y < reach.top() + reach.height(); ++y) {
    const std::uint32_t* row = Target.ScanLine(Y + y);
    for (int x = reach.left(); x < reach.left() + reach.width(); ++x) {
      if (Inside(cell, x, y)) continue;
      if (!found) {
        surround = row[X + x];
        found = true;
      } else if (row[X + x] != surround) {
        return false;
      }
    }
  }

  FKey.clear();
  AppendKey(FKey, &Font);
  AppendKey(FKey, ColorToRGB(Ink));
  AppendKey(FKey, Opaque ? ColorRefToPixel(Background) | 0x01000000u : 0u);
  AppendKey(FKey, surround);
  for (const int v : {window.left(), window.top(), window.width(), window.height()})
    AppendKey(FKey, v);
  FKey.append(Text);
  const TTextPatch* patch = FPatches.Find(FKey);
  if (!patch) {
    // Seen once: drawn afresh, as a text that moves or changes at every paint gains nothing.
    TTextPatch pending;
    pending.Pending = true;
    FPatches.Insert(FKey, std::move(pending), 0);
    return false;
  }
  if (patch->Pending) {
    TTextPatch made = MakePatch(Font, Text, Ink, Opaque, Background, Width, surround, window,
                                InkRect.adjusted(-1, -1, 1, 1), cell);
    const std::size_t bytes = made.Pixels.size() * sizeof(std::uint32_t);
    FPatches.Erase(FKey);
    patch = &FPatches.Insert(FKey, std::move(made), bytes);
  }
  if (!patch->Usable) return false;
  const std::size_t count = static_cast<std::size_t>(window.width());
  for (int y = 0; y < window.height(); ++y) {
    std::uint32_t* to = Target.ScanLine(static_cast<int>(Y + top + y)) + (X + left);
    const std::uint32_t* from = patch->Pixels.data() + static_cast<std::size_t>(y) * count;
    for (std::size_t i = 0; i < count; ++i)
      to[i] = from[i] == kUntouched ? to[i] & kPixelMask : from[i];
  }
  return true;
}

// Draws the text, exactly as it would be drawn onto the bitmap, into an image holding the window
// and a margin around it, once over the surrounding colour and once over its opposite, and
// keeps the window. A pixel outside the reach of the ink and the filled cell that changes in
// either drawing means Qt reaches further than its metrics say: then the patch is unusable.
TTextPatch TQtTextEngine::MakePatch(const TFontEntry& Font, std::string_view Text, TColor Ink,
                                    bool Opaque, TColor Background, int Width,
                                    std::uint32_t Surround, const QRect& Window, const QRect& Reach,
                                    const QRect& Cell) {
  const int pad = static_cast<int>(ScratchPad(Font));
  const int w = Window.width() + 2 * pad;
  const int h = Window.height() + 2 * pad;
  const int ox = pad - Window.left();
  const int oy = pad - Window.top();
  const auto render = [&](std::uint32_t Fill) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
      std::fill(row, row + w, Fill);
    }
    QPainter painter(&image);
    PaintText(painter, ox, oy, Font, Text, Ink, Opaque, Background, Width);
    return image;
  };
  const auto changed = [&](const QImage& Image, int X, int Y, std::uint32_t Fill) {
    return reinterpret_cast<const std::uint32_t*>(Image.constScanLine(Y))[X] != Fill;
  };
  const auto reached = [&](int X, int Y) {
    return Inside(Reach, X - ox, Y - oy) || Inside(Cell, X - ox, Y - oy);
  };
  TTextPatch patch;
  const std::uint32_t opposite = ~Surround & kPixelMask;
  const QImage image = render(Surround);
  const QImage check = render(opposite);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!reached(x, y) && (changed(image, x, y, Surround) || changed(check, x, y, opposite)))
        return patch;
  patch.Pixels.resize(static_cast<std::size_t>(Window.width()) * Window.height());
  for (int y = 0; y < Window.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(pad + y)) + pad;
    std::uint32_t* to = patch.Pixels.data() + static_cast<std::size_t>(y) * Window.width();
    for (int x = 0; x < Window.width(); ++x)
      to[x] = reached(pad + x, pad + y) ? row[x] & kPixelMask : kUntouched;
  }
  patch.Usable = true;
  return patch;
}

}  // namespace

}  // namespace platform::qt

namespace platform {

std::shared_ptr<TTextEngine> MakeQtTextEngine() {
  return std::make_shared<qt::TQtTextEngine>();
}

}  // namespace platform

// The font configuration library keeps a few small allocations it never frees once the font
// system has been initialised; they are not ours, so the leak checker of the sanitizer builds is
// told to ignore them (the function is only consulted by that checker).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
