// Text labels: captions of one or more lines anchored at pixel or world positions, drawn plain,
// on a patch, boxed, underlined or boxed with a drop shadow, above the data.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

using platform::TBrushStyle;
using platform::TCanvas;
using platform::TPenStyle;

namespace {

// Splits at each line feed and keeps empty pieces, so "a\n\nb" gives three lines and a trailing
// line feed adds an empty last one. The result holds at least one entry, even for empty text. The
// views point into Text, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = Text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back(Text.substr(start));
      return lines;
    }
    lines.push_back(Text.substr(start, lf - start));
    start = lf + 1;
  }
}

}  // namespace

// Works in control coordinates, with the offsets added, and turns them into canvas positions only
// at the drawing calls. The sums are kept in long long, and SaturatingAdd narrows them at the end.
void TCustomPlotvane::DrawTextLabels(TCanvas& Canvas, int OffsetX, int OffsetY) {
  const TPassScale& scale = PassScale();
  const TChartArea area = PassArea();
  const long long padX = scale.Drawing.Length(pixels::kLabelPadX);
  const long long padY = scale.Drawing.Length(pixels::kLabelPadY);
  const long long ml = area.Left, mt = area.Top;
  // Label 1 is drawn last, so it lies on top.
  for (int k = MaxTextLabels; k >= 1; --k) {
    const TTextLabel& label = *TextLabel(k);
    // A hidden layer hides its labels too, including those anchored at pixel positions.
    if (label.Mode() == TTxtLblMode::tlOff || !label.Visible() || !LayerVisible(label.Layer()))
      continue;

    int wx = 0, wy = 0;
    const TTxtLblAttachMode attach = label.AttachToData();
    // Both coordinates are mapped even if only one axis is attached; the other result is then
    // ignored in favour of the scaled pixel offset.
    if (attach != TTxtLblAttachMode::tlamNone)
      PassWorldToPixel(label.Layer(), label.PosX(), label.PosY(), wx, wy);
    const bool worldX =
        attach == TTxtLblAttachMode::tlamXOnly || attach == TTxtLblAttachMode::tlamBoth;
    const bool worldY =
        attach == TTxtLblAttachMode::tlamYOnly || attach == TTxtLblAttachMode::tlamBoth;
    long long x = static_cast<long long>(worldX ? wx : scale.Offset(label.PosX())) + OffsetX;
    long long y = static_cast<long long>(worldY ? wy : scale.Offset(label.PosY())) + OffsetY;

    Canvas.SetFont(label.Font());
    // The font has to be final before the widths and heights below are measured, or the box would
    // not fit the text.
    if (!scale.Device.Identity()) scale.LayOut(*Canvas.Font());
    Canvas.Pen()->SetColor(label.ColorBorder());
    Canvas.Pen()->SetStyle(TPenStyle::psSolid);
    Canvas.Brush()->SetColor(label.ColorBkg());
    const TBrushStyle brushStyle =
        label.Transparent() ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
    Canvas.Brush()->SetStyle(brushStyle);

    const std::string& caption = label.Caption();
    const std::vector<std::string_view> lines = SplitLines(caption);
    const long long n = static_cast<long long>(lines.size());
    std::vector<int> widths;
    widths.reserve(lines.size());
    long long blockWidth = 0;
    for (std::string_view line : lines) {
      widths.push_back(Canvas.TextWidth(line));
      blockWidth = std::max<long long>(blockWidth, widths.back());
    }
    // Reached when no line has a width, as with an empty caption.
    if (blockWidth == 0) blockWidth = Canvas.TextWidth(caption);
    // One height serves for every line, so the block is h * n high.
    const long long h = Canvas.TextHeight(caption);

    // From here x is the left and y the bottom edge of the text block.
    switch (label.VerticalAlignment()) {
      case platform::TVerticalAlignment::vaTop:
        y += h * n;
        break;
      case platform::TVerticalAlignment::vaCenter:
        y += (h * n) / 2;
        break;
      case platform::TVerticalAlignment::vaBottom:
        break;
    }
    switch (label.Alignment()) {
      case platform::TAlignment::taRightJustify:
        x -= blockWidth;
        break;
      case platform::TAlignment::taCenter:
        x -= blockWidth / 2;
        break;
      case platform::TAlignment::taLeftJustify:
        break;
    }

    // Control positions to the canvas.
    const auto cx = [&](long long X) { return SaturatingAdd(X, -ml); };
    const auto cy = [&](long long Y) { return SaturatingAdd(Y, -mt); };
    // The box is the text block grown by the padding on all four sides; its top lies n line
    // heights above y.
    const long long bl = x - padX, bt = y - h * n - padY, br = x + blockWidth + padX, bb = y + padY;
    const auto box = [&](long long Dx, long long Dy) {
      Canvas.Rectangle(cx(bl + Dx), cy(bt + Dy), cx(br + Dx), cy(bb + Dy));
    };
    // Setting a brush colour makes the brush solid; a transparent label keeps it clear.
    const auto brushColor = [&](platform::TColor Color) {
      Canvas.Brush()->SetColor(Color);
      Canvas.Brush()->SetStyle(brushStyle);
    };
    switch (label.Mode()) {
      case TTxtLblMode::tlsimple:
        if (!label.Transparent()) {
          // A border in the patch's own colour leaves no visible frame.
          Canvas.Pen()->SetColor(label.ColorBkg());
          box(0, 0);
        }
        break;
      case TTxtLblMode::tlBox:
        box(0, 0);
        break;
      case TTxtLblMode::tlUnderline:
        if (!label.Transparent()) {
          Canvas.Pen()->SetColor(label.ColorBkg());
          box(0, 0);
        }
        // The patch may have changed the pen, so the border colour is set again for the line,
        // which runs along the block's bottom edge.
        Canvas.Pen()->SetColor(label.ColorBorder());
        Canvas.MoveTo(cx(x), cy(y));
        Canvas.LineTo(cx(x + blockWidth), cy(y));
        break;
      case TTxtLblMode::tlShadow:
        // The shadow goes first so that the box covers all but its displaced part. For a
        // transparent label both are outlines only.
        Canvas.Pen()->SetColor(label.ColorShadow());
        brushColor(label.ColorShadow());
        box(scale.Device.Length(label.ShadowDx()), scale.Device.Length(label.ShadowDy()));
        Canvas.Pen()->SetColor(label.ColorBorder());
        brushColor(label.ColorBkg());
        box(0, 0);
        break;
      case TTxtLblMode::tlOff:
        break;
    }

    // A single line is as wide as the block, so it needs no shift of its own.
    if (n == 1) {
      Canvas.TextOut(cx(x), cy(y - h), caption);
      continue;
    }
    for (long long j = 0; j < n; ++j) {
      const long long wj = widths[static_cast<std::size_t>(j)];
      // Shift of this line within the block: for a block of 60 and a line of 20, right alignment
      // gives 40 and centring 20.
      long long d = 0;
      if (label.Alignment() == platform::TAlignment::taRightJustify)
        d = blockWidth - wj;
      else if (label.Alignment() == platform::TAlignment::taCenter)
        d = (blockWidth - wj) / 2;
      Canvas.TextOut(cx(x + d), cy(y - h * n + j * h), lines[static_cast<std::size_t>(j)]);
    }
  }
}

}  // namespace zrb
