// Picture files and the clipboard through Qt's image writer, and vector documents through Qt's
// SVG generator and PDF writer. Every file is written through QSaveFile: a temporary file beside
// the target that takes its name only once it is complete.
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "plotvane/platform/PictureExport.h"
#include "plotvane/platform/qt/QtPainterSink.h"
#include "plotvane/platform/qt/QtRuntime.h"
#include "plotvane/platform/qt/QtText.h"

namespace platform {

namespace {

// Turns the platform's pictures into files: a finished bitmap goes through Qt's image writer to
// disk or onto the clipboard, while canvas drawing calls are replayed into an SVG or PDF document
// or onto a caller's painter. One document class serves all three vector targets through a single
// painter reference. A drawing call shifts its coordinates by the canvas's vector origin, cuts the
// result to the canvas area and then draws. A file document is used in a fixed order: construct,
// draw, Finish; without Finish the target file stays as it was.
QImage ToQImage(const TBitmap& Bitmap) {
  QImage image(Bitmap.Width(), Bitmap.Height(), QImage::Format_RGB32);
  for (int y = 0; y < Bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* in = Bitmap.ScanLine(y);
    // Format_RGB32 wants the unused top byte at 0xFF, so it is forced here: 0x00123456 is stored
    // as 0xFF123456.
    for (int x = 0; x < Bitmap.Width(); ++x)
      row[x] = 0xFF000000u | in[x];
  }
  return image;
}

QColor ToColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

std::string Quoted(const std::string& Name) {
  return "\"" + PrintableFileName(Name) + "\"";
}

// Qt would write such a name as another one (cut at the NUL, or with U+FFFD in it).
void RefuseInexactName(const std::string& FileName) {
  const std::string fault = FileNameFault(FileName);
  if (!fault.empty())
    throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": the file name " + fault);
}

// XML 1.0 holds no control character but tab, line feed and carriage return, not even as a
// character reference, and neither U+FFFE nor U+FFFF; the SVG generator writes text as it is.
QString WithoutNonXmlCharacters(QString Text) {
  Text.removeIf([](QChar C) {
    // Works on single UTF-16 units: of U+0001, tab, U+FFFE and "a", only the tab and the "a" stay.
    const char16_t u = C.unicode();
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF;
  });
  return Text;
}

}  // namespace

void WriteBitmapFile(const TBitmap& Bitmap, const std::string& FileName, TPictureFormat Format) {
  // Only the three raster formats get a writer name; another format leaves null and is refused
  // before the disk is touched.
  const char* format = Format == TPictureFormat::pfBmp    ? "bmp"
                       : Format == TPictureFormat::pfJpeg ? "jpeg"
                       : Format == TPictureFormat::pfPng  ? "png"
                                                          : nullptr;
  if (format == nullptr)
    throw EInvalidGraphic("Cannot write " + Quoted(FileName) + " as a bitmap: not a raster format");
  if (Bitmap.Width() <= 0 || Bitmap.Height() <= 0)
    throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": the picture is empty");
  RefuseInexactName(FileName);
  qt::EnsureQtApplication();
  QSaveFile file(QString::fromStdString(FileName));
  if (!file.open(QIODevice::WriteOnly))
    throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": " +
                          file.errorString().toStdString());
  QImageWriter writer(&file, format);
  if (Format == TPictureFormat::pfJpeg) writer.setQuality(95);
  if (!writer.write(ToQImage(Bitmap)))
    throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": " +
                          writer.errorString().toStdString());
  // Written data may still sit in a buffer, so a full disk can show up only here; the result
  // counts as much as the writer's own.
  if (!file.commit())
    throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": " +
                          file.errorString().toStdString());
}

void CopyBitmapToClipboard(const TBitmap& Bitmap) {
  qt::EnsureQtApplication();
  // Without a clipboard nothing is copied and the caller is not told.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(ToQImage(Bitmap));
}

namespace {

// Liang-Barsky: the part of the segment A-B inside Clip, with whether each end was cut.
struct TClippedSegment {
  QPointF A, B;
  // Polyline breaks its runs where these are set.
  bool CutA, CutB;
};

// Treats the segment as A + t * (B - A) and narrows t from 0..1 against the left, right, top and
// bottom edges in turn. With a clip from (0,0) to (100,100), A (50,10) and B (150,10), the right
// edge gives t = (100 - 50) / 100 = 0.5, so the piece ends at (100,10) with CutB set. No value
// means nothing lies inside.
std::optional<TClippedSegment> ClipSegment(QPointF A, QPointF B, const QRectF& Clip) {
  const double dx = B.x() - A.x(), dy = B.y() - A.y();
  double t0 = 0.0, t1 = 1.0;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {A.x() - Clip.left(), Clip.right() - A.x(), A.y() - Clip.top(),
                      Clip.bottom() - A.y()};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, the segment is either wholly outside it or not limited by it;
    // skipping also avoids a division by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment runs inward across this edge, which limits its start; a
    // positive one runs outward and limits its end.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  // Equal values pass, so a segment that only touches the clip gives a piece of zero length.
  if (t0 > t1) return std::nullopt;
  return TClippedSegment{QPointF(A.x() + t0 * dx, A.y() + t0 * dy),
                         QPointF(A.x() + t1 * dx, A.y() + t1 * dy), t0 > 0, t1 < 1};
}

Qt::PenStyle QtPenStyle(TPenStyle Style) {
  switch (Style) {
    case TPenStyle::psDash:
      return Qt::DashLine;
    case TPenStyle::psDot:
      return Qt::DotLine;
    case TPenStyle::psDashDot:
      return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
      return Qt::DashDotDotLine;
    case TPenStyle::psClear:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

class TQtVectorDocument final : public TVectorDocument {
 public:
  // Draws on a painter of the caller's: nothing is written, Finish does nothing.
  explicit TQtVectorDocument(QPainter& Painter)
      : FPainter(Painter), FExternal(true), FClipsText(true) {}
  // A throw in this body leaves no new file: the class's destructor does not run, but those of the
  // members do, and QSaveFile drops what was not committed.
  TQtVectorDocument(const std::string& FileName, TPictureFormat Format, int Width, int Height)
      : FName(FileName), FFile(QString::fromStdString(FileName)), FPainter(FOwnPainter) {
    // The QSaveFile holds only the name so far; open, after these checks, is the first to touch
    // the disk.
    RefuseInexactName(FileName);
    qt::EnsureQtApplication();
    if (Width <= 0 || Height <= 0)
      throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": the picture is empty");
    if (!FFile.open(QIODevice::WriteOnly))
      throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": " +
                            FFile.errorString().toStdString());
    bool begun = false;
    if (Format == TPictureFormat::pfSvg) {
      FSvg = std::make_unique<QSvgGenerator>();
      FSvg->setOutputDevice(&FFile);
      FSvg->setSize(QSize(Width, Height));
      // A view box equal to the size makes one drawing unit one canvas pixel.
      FSvg->setViewBox(QRect(0, 0, Width, Height));
      FSvg->setResolution(96);
      begun = FPainter.begin(FSvg.get());
    } else if (Format == TPictureFormat::pfPdf) {
      FPdf = std::make_unique<QPdfWriter>(&FFile);
      FPdf->setResolution(96);
      FPdf->setPageMargins(QMarginsF(0, 0, 0, 0));
      // Page sizes are in points, 72 to the inch, while the writer draws at 96 units to the inch:
      // 960 pixels become 720 points, which are 10 inches and so 960 units again.
      FPdf->setPageSize(
          QPageSize(QSizeF(Width * 72.0 / 96.0, Height * 72.0 / 96.0), QPageSize::Point));
      begun = FPainter.begin(FPdf.get());
      FClipsText = true;
    }
    // A format that is neither SVG nor PDF arrives here with begun still false, as does a painter
    // that could not start.
    if (!begun) throw EInvalidGraphic("Cannot write " + Quoted(FileName) + ": not a vector format");
  }
  ~TQtVectorDocument() override {
    // The painter must end while the generator or writer it draws on still exists. A caller's
    // painter is left active.
    if (!FExternal && FPainter.isActive()) FPainter.end();
    // Without Finish the temporary file goes and the name is left as it was.
  }

  void Finish() override {
    if (FExternal) return;
    // The painter ends first because the SVG and PDF output is completed then; an earlier commit
    // would save a truncated document. If ending fails, commit is not tried. This works once: a
    // second call finds the painter inactive and throws.
    if (!FPainter.end() || !FFile.commit())
      throw EInvalidGraphic("Cannot write " + Quoted(FName) + ": " +
                            FFile.errorString().toStdString());
  }

  void Polyline(const TCanvas& Canvas, std::span<const TPoint> Points) override {
    const QPen pen = PenOf(Canvas);
    if (pen.style() == Qt::NoPen || Points.size() < 2) return;
    const QRectF clip = ClipOf(Canvas);
    FPainter.setPen(pen);
    FPainter.setBrush(Qt::NoBrush);
    // Runs of connected visible pieces become one polyline each.
    std::vector<QPointF> run;
    const auto flush = [&] {
      if (run.size() >= 2) FPainter.drawPolyline(run.data(), static_cast<int>(run.size()));
      run.clear();
    };
    // For points inside, outside and inside again, the first piece ends at the edge with CutB and
    // is drawn; the second starts at the edge with CutA as a new run. Joining them would draw a
    // line between the two edge points that the canvas never had.
    for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
      const auto piece =
          ClipSegment(Centre(Canvas, Points[i]), Centre(Canvas, Points[i + 1]), clip);
      if (!piece) {
        flush();
        continue;
      }
      // A piece starts where the one before ended, so A is added only when a run begins.
      if (run.empty() || piece->CutA) {
        flush();
        run.push_back(piece->A);
      }
      run.push_back(piece->B);
      if (piece->CutB) flush();
    }
    flush();
  }

  void Polygon(const TCanvas& Canvas, std::span<const TPoint> Points) override {
    if (Points.size() < 2) return;
    QPolygonF polygon;
    for (const TPoint& p : Points)
      polygon << Centre(Canvas, p);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    // drawPolygon closes its outline by itself but a path does not; without this the cut form
    // would lack its last edge.
    path.closeSubpath();
    Shape(Canvas, path, path, [&](bool) { FPainter.drawPolygon(polygon, Qt::OddEvenFill); });
  }

  void Rectangle(const TCanvas& Canvas, const TRect& R) override { Box(Canvas, R, false); }
  void Ellipse(const TCanvas& Canvas, const TRect& R) override { Box(Canvas, R, true); }

  void FillRect(const TCanvas& Canvas, const TRect& R) override {
    if (Canvas.Brush()->Style() != TBrushStyle::bsSolid) return;
    const QRectF area = Area(Canvas, R).intersected(ClipOf(Canvas));
    if (area.isEmpty()) return;
    FPainter.fillRect(area, ToColor(Canvas.Brush()->Color()));
  }

  void Pixel(const TCanvas& Canvas, int X, int Y, TColor Color) override {
    const QRectF pixel(Canvas.VectorOrigin().X + static_cast<double>(X),
                       Canvas.VectorOrigin().Y + static_cast<double>(Y), 1, 1);
    // A pixel is not cut: one that reaches outside the clip is left out.
    if (!ClipOf(Canvas).contains(pixel)) return;
    FPainter.fillRect(pixel, ToColor(Color));
  }

  void Text(const TCanvas& Canvas, int X, int Y, std::string_view Text, TSize Extent) override {
    const QRectF cell(Canvas.VectorOrigin().X + static_cast<double>(X),
                      Canvas.VectorOrigin().Y + static_cast<double>(Y), Extent.cx, Extent.cy);
    const QFont font = qt::ToQFont(*Canvas.Font());
    const QFontMetricsF metrics(font);
    QString text = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
    if (FSvg) text = WithoutNonXmlCharacters(std::move(text));
    // Y is the top of the text cell, but Qt places text by its baseline: with the origin at 0, Y
    // at 20 and an ascent of 11, the text is drawn at 31.
    const QPointF baseline(cell.left(), cell.top() + metrics.ascent());
    const QRectF ink = metrics.boundingRect(text).translated(baseline);
    const bool opaque = Canvas.Brush()->Style() == TBrushStyle::bsSolid;
    const QRectF clip = ClipOf(Canvas);
    // Glyphs can reach past the cell, as slanted ones do, so with an opaque background both areas
    // decide whether something must be cut.
    const QRectF whole = opaque ? ink.united(cell) : ink;
    if (!clip.intersects(whole)) return;
    const QColor colour = ToColor(Canvas.Font()->Color());
    if (clip.contains(whole) || FClipsText) {
      // The clip set here must not stay on the painter, where it would also cut later drawing.
      FPainter.save();
      FPainter.setClipRect(clip);
      if (opaque) FPainter.fillRect(cell, ToColor(Canvas.Brush()->Color()));
      FPainter.setFont(font);
      FPainter.setPen(colour);
      FPainter.drawText(baseline, text);
      FPainter.restore();
      return;
    }
    // A document that cannot clip gets the glyphs' outlines, cut at the edge as every other
    // element is.
    if (opaque) FPainter.fillRect(cell.intersected(clip), ToColor(Canvas.Brush()->Color()));
    // Text drawn this way is shapes in the document and no longer text that can be searched.
    QPainterPath outlines, clipPath;
    outlines.addText(baseline, font, text);
    clipPath.addRect(clip);
    FPainter.fillPath(outlines.intersected(clipPath), colour);
  }

  void Image(const TCanvas& Canvas, const TRect& Dest, const TBitmap& Source,
             const TRect& SourceRect) override {
    if (Source.Width() <= 0 || Source.Height() <= 0) return;
    const QRectF dest = Area(Canvas, Dest);
    const QRectF shown = dest.intersected(ClipOf(Canvas));
    // An empty destination ends here, before its width and height are used as divisors.
    if (shown.isEmpty() || SourceRect.Right == SourceRect.Left ||
        SourceRect.Bottom == SourceRect.Top)
      return;
    // The part of the source that lands in the visible part of the destination.
    const double sx = (SourceRect.Right - SourceRect.Left) / dest.width();
    const double sy = (SourceRect.Bottom - SourceRect.Top) / dest.height();
    // With 100 source pixels shown 200 wide, sx is 0.5; if the clip hides the first 50 units, the
    // source part starts at 25 and is 75 wide.
    const QRectF source(SourceRect.Left + (shown.left() - dest.left()) * sx,
                        SourceRect.Top + (shown.top() - dest.top()) * sy, shown.width() * sx,
                        shown.height() * sy);
    FPainter.drawImage(shown, ToQImage(Source), source);
  }

 private:
  // A line of width 1 through a pixel's centre covers exactly that pixel: with the origin at 0,
  // (3, 4) becomes (3.5, 4.5). The sum is made in double, so large coordinates cannot overflow an
  // int.
  static QPointF Centre(const TCanvas& Canvas, TPoint P) {
    return QPointF(Canvas.VectorOrigin().X + static_cast<double>(P.X) + 0.5,
                   Canvas.VectorOrigin().Y + static_cast<double>(P.Y) + 0.5);
  }
  // The rectangle from corner to corner, in either order.
  static QRectF Area(const TCanvas& Canvas, const TRect& R) {
    const double ox = Canvas.VectorOrigin().X, oy = Canvas.VectorOrigin().Y;
    return QRectF(QPointF(ox + std::min(R.Left, R.Right), oy + std::min(R.Top, R.Bottom)),
                  QPointF(ox + std::max(R.Left, R.Right), oy + std::max(R.Top, R.Bottom)));
  }
  static QRectF ClipOf(const TCanvas& Canvas) {
    return QRectF(Canvas.VectorOrigin().X, Canvas.VectorOrigin().Y, Canvas.Target().Width(),
                  Canvas.Target().Height());
  }
  static QPen PenOf(const TCanvas& Canvas) {
    const TPen& p = *Canvas.Pen();
    QPen pen(ToColor(p.Color()));
    pen.setStyle(QtPenStyle(p.Style()));
    // Qt draws width 0 one device pixel wide at any scale; at least 1 lets the line scale with the
    // drawing.
    pen.setWidthF(std::max(p.Width(), 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
  }

  // A rectangle or an ellipse in R: filled over all of R, outlined half a pixel in.
  void Box(const TCanvas& Canvas, const TRect& R, bool Round) {
    const QRectF area = Area(Canvas, R);
    // An area from 10 to 20 is outlined from 10.5 to 19.5, so a stroke of width 1 covers 10 to 11
    // and 19 to 20 and stays inside R.
    const QRectF inset = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath fill, outline;
    if (Round) {
      fill.addEllipse(area);
      outline.addEllipse(inset);
    } else {
      fill.addRect(area);
      outline.addRect(inset);
    }
    Shape(Canvas, fill, outline, [&](bool Outlined) {
      if (Round)
        FPainter.drawEllipse(Outlined ? inset : area);
      else
        FPainter.drawRect(Outlined ? inset : area);
    });
  }

  // A shape filled with the brush and outlined with the pen. Inside the clip it is drawn as the
  // element it is (Native, told whether there is an outline: the stroke then covers the outer
  // half pixel). One that crosses the clip is cut to it: its interior and the area its outline
  // covers become paths inside the clip.
  template <class F>
  void Shape(const TCanvas& Canvas, const QPainterPath& Fill, const QPainterPath& Outline,
             F&& Native) {
    const QPen pen = PenOf(Canvas);
    const bool filled = Canvas.Brush()->Style() == TBrushStyle::bsSolid;
    const bool outlined = pen.style() != Qt::NoPen;
    if (!filled && !outlined) return;
    const QRectF clip = ClipOf(Canvas);
    // A stroke lies half on each side of its path, so a pen 3 wide widens the bounds by 1.5 on
    // each side.
    const double reach = outlined ? pen.widthF() / 2 : 0.0;
    const QRectF bounds =
        Fill.boundingRect().united(Outline.boundingRect().adjusted(-reach, -reach, reach, reach));
    if (!clip.intersects(bounds)) return;
    const QBrush brush = filled ? QBrush(ToColor(Canvas.Brush()->Color())) : QBrush(Qt::NoBrush);
    if (clip.contains(bounds)) {
      // The painter keeps the pen and brush of the call before, so both are set even when one of
      // them draws nothing.
      FPainter.setBrush(brush);
      FPainter.setPen(outlined ? pen : QPen(Qt::NoPen));
      Native(outlined);
      return;
    }
    QPainterPath clipPath;
    clipPath.addRect(clip);
    // The interior goes first so that the outline lies on top of it.
    if (filled) FPainter.fillPath(Fill.intersected(clipPath), brush);
    if (outlined) {
      // The stroker takes width, joins and dashes from the pen, so a dashed outline stays dashed
      // once it is an area.
      QPainterPathStroker stroker(pen);
      FPainter.fillPath(stroker.createStroke(Outline).intersected(clipPath), pen.color());
    }
  }

  std::string FName;
  // The order of these members matters: they are destroyed from the bottom up, so the painter goes
  // before the generator or writer it draws on, and those before the file they write to.
  QSaveFile FFile;
  std::unique_ptr<QSvgGenerator> FSvg;
  std::unique_ptr<QPdfWriter> FPdf;
  QPainter FOwnPainter;
  QPainter& FPainter;
  bool FExternal = false;
  // Whether setClipRect can be relied on to cut text: set for a caller's painter and for PDF, not
  // for SVG.
  bool FClipsText = false;
};

}  // namespace

std::unique_ptr<TVectorDocument> CreateVectorDocument(const std::string& FileName,
                                                      TPictureFormat Format, int Width,
                                                      int Height) {
  return std::make_unique<TQtVectorDocument>(FileName, Format, Width, Height);
}

// No file is opened on this path, and the caller's painter must already be active on its device.
std::unique_ptr<TVectorSink> qt::CreatePainterSink(QPainter& Painter) {
  return std::make_unique<TQtVectorDocument>(Painter);
}

}  // namespace platform
