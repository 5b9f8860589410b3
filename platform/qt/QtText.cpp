#include "plotvane/platform/qt/QtText.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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

class TQtTextEngine final : public TTextEngine {
 public:
  TSize Measure(const TFont& Font, std::string_view Text) override {
    const QFont& font = FontFor(Font);
    const QFontMetrics metrics(font);
    const QString text = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    return TSize{metrics.horizontalAdvance(text), metrics.height()};
  }

  void Draw(TBitmap& Target, int X, int Y, const TFont& Font, std::string_view Text, bool Opaque,
            TColor Background) override {
    if (Target.Width() <= 0 || Target.Height() <= 0) return;
    const QFont& font = FontFor(Font);
    const QFontMetrics metrics(font);
    const QString text = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    // Far-away text cannot reach the bitmap; keep QPainter away from coordinates it cannot hold.
    const std::int64_t margin = 4 * static_cast<std::int64_t>(height) + 64;
    if (X > Target.Width() + margin || Y > Target.Height() + margin ||
        static_cast<std::int64_t>(X) + width + margin < 0 ||
        static_cast<std::int64_t>(Y) + height + margin < 0)
      return;
    QImage image(reinterpret_cast<uchar*>(Target.Bits()), Target.Width(), Target.Height(),
                 static_cast<qsizetype>(Target.Width()) * 4, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      const auto toQColor = [](TColor c) {
        const TColor rgb = ColorToRGB(c);
        return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
      };
      if (Opaque) painter.fillRect(QRect(X, Y, width, height), toQColor(Background));
      painter.setFont(font);
      painter.setPen(toQColor(Font.Color()));
      painter.drawText(QPoint(X, Y + metrics.ascent()), text);
    }
    // QPainter sets the unused top byte; keep stored pixels 0x00RRGGBB.
    const QRect ink = metrics.boundingRect(text).translated(X, Y + metrics.ascent());
    const QRect area = ink.united(QRect(X, Y, width, height)).adjusted(-2, -2, 2, 2);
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

 private:
  const QFont& FontFor(const TFont& Font) {
    EnsureQtApplication();
    const auto key = std::make_tuple(Font.Name(), Font.Height(), Font.Style().Bits());
    auto it = FFonts.find(key);
    if (it != FFonts.end()) return it->second;
    return FFonts.emplace(key, ToQFont(Font)).first->second;
  }

  std::map<std::tuple<std::string, int, std::uint32_t>, QFont> FFonts;
};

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
