// Pens, brushes, fonts, bitmaps and the canvas that draws on them with the classic pixel rules.
//
// Every pixel rule lives in the device layer beneath TCanvas (platform/Device.h). The canvas maps
// its pen, brush and font onto that device the way the classic class library does: a solid brush
// makes the background opaque in the brush colour, a clear brush makes it transparent; pen mode
// pmXor is the XOR raster operation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace platform {

class TCanvas;
class TBitmap;
class TDevice;
class TVectorSink;

// A graphic object of a canvas (or a free-standing font). Reading a value gives the last value
// set. OnChange runs after every change.
class PLOTVANE_EXPORT TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed();
};

// The pen lines and outlines are drawn with: colour (black), width in pixels (1), dash style
// (solid) and raster operation (pmCopy; pmXor inverts, so drawing twice restores).
class PLOTVANE_EXPORT TPen : public TGraphicsObject {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = TPenStyle::psSolid;
  TPenMode FMode = TPenMode::pmCopy;
};

// The brush shapes are filled with and text cells are painted with: white and solid by default.
class PLOTVANE_EXPORT TBrush : public TGraphicsObject {
 public:
  TColor Color() const { return FColor; }
  // Setting the colour of a clear brush makes it solid.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  void Assign(const TPersistent* Source) override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
};

// The font of text: face name, height, colour, style and character set; the face falls back to
// the system's sans face when it is missing.
class PLOTVANE_EXPORT TFont : public TGraphicsObject {
 public:
  TFont();
  // The face name; setters notify through OnChange.
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Negative: the character height in pixels; positive: the cell height in pixels.
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  // Size in points at ScreenPixelsPerInch: Size = -Height * 72 / 96, rounded; setting Size sets
  // Height = -Size * 96 / 72, rounded.
  int Size() const;
  void SetSize(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  // Copies name, height, colour, style, charset and the device scale, then runs OnChange once.
  void Assign(const TPersistent* Source) override;

  // The device pixels per logical pixel the font is laid out for (identity unless
  // ScaleToDevice made it so). Height is then already a device quantity; a text engine that has
  // no pixel size of its own (the fixed-metrics one) scales its character cell by this.
  const TDeviceScale& DeviceScale() const { return FDeviceScale; }
  // Lays the font out at Scale: the height through Scale.Length, Scale remembered. Meant for a
  // logical font (a copy of a control's font made for one device drawing); calling it again
  // scales again. Identity changes nothing.
  void ScaleToDevice(const TDeviceScale& Scale);

 private:
  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TDeviceScale FDeviceScale;
};

// One text engine measures and draws all text. The Qt engine uses the system's fonts (the face
// looked up by name, falling back to the sans face); the fixed-metrics engine gives every
// character the same cell and draws it as a block, so pixel tests do not depend on fonts.
class PLOTVANE_EXPORT TTextEngine {
 public:
  virtual ~TTextEngine() = default;
  virtual TSize Measure(const TFont& Font, std::string_view Text) = 0;
  // Draws Text (UTF-8) with its top-left corner at (X, Y) in Font's colour. With Opaque the text
  // cell (Measure's size) is first filled with Background.
  virtual void Draw(TBitmap& Target, int X, int Y, const TFont& Font, std::string_view Text,
                    bool Opaque, TColor Background) = 0;
};

// The engine in use; the Qt engine until another one is set.
PLOTVANE_EXPORT TTextEngine& CurrentTextEngine();
// Replaces the engine in use; returns the previous one. Passing null restores the Qt engine.
PLOTVANE_EXPORT std::shared_ptr<TTextEngine> SetTextEngine(std::shared_ptr<TTextEngine> Engine);
// Counts the replacements, so that a picture kept from one engine is not taken for another's
// (a new engine may live at the address of the one it replaced).
PLOTVANE_EXPORT std::uint64_t TextEngineGeneration();
// Every character CharWidth x CharHeight pixels; a character other than a blank is drawn as a
// block CharWidth - 2 wide and CharHeight - 2 high, one pixel in from the top-left of its cell.
// A font laid out at a device scale r gets cell, block and inset through r (exactly r times
// each at a whole r), whatever its height.
PLOTVANE_EXPORT std::shared_ptr<TTextEngine> MakeFixedMetricsTextEngine(int CharWidth = 8,
                                                                        int CharHeight = 16);
PLOTVANE_EXPORT std::shared_ptr<TTextEngine> MakeQtTextEngine();

// Converts a single-byte character of the platform's code page (Latin-1) to UTF-8 text.
PLOTVANE_EXPORT std::string CharToText(unsigned char Code);

// The shortcuts the platform takes where they provably give the pixels of the general code: 1:1
// bitmap copies as row copies, a filled rectangle whose outline and interior share one colour as
// one fill, the Qt text engine's cache of measured and rendered text, wide pens that take only
// the rows of their discs on the bitmap and stop at a disc that covers all of it, wide pens
// painted piece by piece where the raster operation allows it, polygons scan-converted by
// stepping their edges, and whole pictures passed on by sharing storage. All are on; tests turn one
// off to draw the same picture the straightforward way and compare.
struct TFastPaths {
  bool RowCopies = true;
  bool OneFillRectangles = true;
  bool TextCache = true;
  bool WidePenRows = true;
  // A wide pen in a raster operation whose result ignores the destination (copy, and the three
  // constant ones) paints the pieces of its path (discs and bands) straight onto the bitmap, and
  // a wide outline over its whole interior, instead of uniting them into one region first.
  bool WidePenDirect = true;
  // Polygons (wide pens' bands, filled marks, faces) are scan-converted by stepping each edge
  // from row to row in exact integer arithmetic rather than dividing at every row.
  bool EdgeSteps = true;
  // A polygon whose outline runs downwards from its top vertex to its bottom one both ways
  // round (every convex one: bands of wide pens, marks, faces) is filled between the two chains'
  // crossings on each row, without gathering and sorting the crossings of every edge.
  bool MonotoneRows = true;
  // A wide pen (up to 16 pixels) draws the band of a step of at most two pixels each way as the
  // few pixels, kept per width and step, that the band adds to the discs at its ends.
  bool ShortBands = true;
  // A round pen of 2 to 4 pixels (a one-pixel line at a device ratio of 1.5 to 4) places the
  // corners of each segment's band by integer comparisons and steps its two sides row by row
  // straight onto the bitmap (or into the region), instead of building a polygon per segment.
  bool NarrowPenBands = true;
  // TCanvas::DrawShared shares the storage of a whole picture instead of copying it.
  bool SharedPictures = true;
};
PLOTVANE_EXPORT inline TFastPaths& FastPaths() {
  static TFastPaths paths;
  return paths;
}

// How many primitive calls a canvas has received, so tests can see how drawing code batches.
struct TCanvasStats {
  std::uint64_t LineTos = 0;
  std::uint64_t Polylines = 0;
  std::uint64_t Polygons = 0;
  std::uint64_t Rectangles = 0;
  std::uint64_t Ellipses = 0;
  std::uint64_t FillRects = 0;
  std::uint64_t Pixels = 0;
  std::uint64_t Texts = 0;
  std::uint64_t Draws = 0;
};

// The drawing surface of a bitmap or of a control's window.
class PLOTVANE_EXPORT TCanvas : public TPersistent {
 public:
  explicit TCanvas(TBitmap& Target);
  ~TCanvas() override;

  // The canvas's own pen, brush and font; SetFont copies Value into the canvas's font.
  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TFont* Font() { return &FFont; }
  const TPen* Pen() const { return &FPen; }
  const TBrush* Brush() const { return &FBrush; }
  const TFont* Font() const { return &FFont; }
  void SetFont(const TFont* Value) { FFont.Assign(Value); }
  // Takes the pen, brush, font and pen position of Source, so that drawing here goes on as it
  // would have gone on there.
  void AssignState(const TCanvas& Source);

  void MoveTo(int X, int Y);
  // Covers its start pixel and leaves out its end pixel.
  void LineTo(int X, int Y);
  // The pen position, where the next LineTo starts.
  TPoint PenPos() const;
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  // Lines through the points in order, as LineTo draws them.
  void Polyline(std::span<const TPoint> Points);
  // Outlined with the pen and its inside filled with the brush (alternate filling).
  void Polygon(std::span<const TPoint> Points);
  // Right and bottom edges excluded: the pen draws the outline, the brush the inside; a clear pen
  // or brush leaves its part out.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // For every centre, a square of side 2 * Half + 1 filled in the pen colour: the brush takes the
  // pen colour, Rectangle(X - Half, Y - Half, X + Half + 1, Y + Half + 1) draws, and the brush
  // gets its colour back, with the pixels, counts and state of doing exactly that square by square.
  void PenSquares(std::span<const TPoint> Centres, int Half);
  // The ellipse inside the rectangle, right and bottom edges excluded; pen outline, brush inside.
  void Ellipse(int X1, int Y1, int X2, int Y2);
  // Fills R (right and bottom excluded) with the brush, without an outline.
  void FillRect(const TRect& R);
  // Reading outside the bitmap gives -1. Setting a pixel goes through the pen's mode, as on the
  // classic device (a pixel set twice with pmXor is restored).
  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);

  // Top-left corner of the text at (X, Y); a solid brush fills the text cell first. Leaves the pen
  // at (X + text width, Y), as the classic canvas does. Text ignores the pen mode.
  void TextOut(int X, int Y, std::string_view Text);
  // The size in pixels Text takes in the canvas's font.
  int TextWidth(std::string_view Text);
  int TextHeight(std::string_view Text);
  TSize TextExtent(std::string_view Text);

  // Copies Source with its top-left corner at (X, Y). Copies ignore the pen mode.
  void Draw(int X, int Y, const TBitmap& Source);
  // Draw, for a Source whose pixels were all written through canvases (so no top byte is set):
  // a whole picture of the target's size at (0, 0) is taken over by sharing Source's storage
  // (TBitmap::ShareFrom) instead of being copied, the same pixels at no cost.
  void DrawShared(int X, int Y, const TBitmap& Source);
  // Copies Source scaled into Dest (nearest pixel).
  void StretchDraw(const TRect& Dest, const TBitmap& Source);
  // Copies a part of Source into a part of this canvas (nearest pixel when the sizes differ).
  void CopyRect(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect);

  // The device aspect values (ASPECTX, ASPECTY): square pixels here.
  int DeviceAspectX() const { return 36; }
  int DeviceAspectY() const { return 36; }

  // The primitive calls counted since creation or the last ResetStats.
  const TCanvasStats& Stats() const { return FStats; }
  void ResetStats() { FStats = TCanvasStats{}; }

  // The bitmap this canvas draws on, and the device beneath it.
  TBitmap& Target() { return FTarget; }
  const TBitmap& Target() const { return FTarget; }
  TDevice& Device() { return *FDevice; }

  // While a sink is attached, every drawing call is also handed to it, with the canvas as it is
  // at that moment (pen, brush, font, the bitmap's bounds as the clip); Origin is where the
  // canvas's (0, 0) lies in the sink's picture. The pixels are drawn as always.
  void SetVectorSink(TVectorSink* Sink, TPoint Origin = TPoint{}) {
    FVectorSink = Sink;
    FVectorOrigin = Origin;
  }
  // The sink attached (null for none) and the origin given with it.
  TVectorSink* VectorSink() const { return FVectorSink; }
  TPoint VectorOrigin() const { return FVectorOrigin; }

 private:
  void ApplyPen();
  void ApplyBrush();
  void ReplayImage(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect);

  TBitmap& FTarget;
  std::unique_ptr<TDevice> FDevice;
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCanvasStats FStats;
  TVectorSink* FVectorSink = nullptr;
  TPoint FVectorOrigin;
};

// A 32-bit picture in memory, rows top to bottom, each pixel 0x00RRGGBB (the top byte is
// ignored). A bitmap of size 0 is legal; drawing on it does nothing.
class PLOTVANE_EXPORT TBitmap : public TPersistent {
 public:
  // An empty bitmap (0 x 0), or one of the given size filled white.
  TBitmap();
  TBitmap(int AWidth, int AHeight);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int Value) { SetSize(Value, FHeight); }
  void SetHeight(int Value) { SetSize(FWidth, Value); }
  // Negative sizes count as 0. Pixels inside both the old and the new size are kept; new pixels
  // are white.
  void SetSize(int AWidth, int AHeight);

  // The canvas that draws on this bitmap, owned by it.
  TCanvas* Canvas() { return FCanvas.get(); }
  const TCanvas* Canvas() const { return FCanvas.get(); }

  // Reads a BMP, PNG or JPEG file. A file that is missing or not a picture throws
  // EInvalidGraphic and leaves the bitmap as it was.
  void LoadFromFile(const std::string& FileName);
  // Writes a PNG file (for tests and screenshots); throws EInvalidGraphic on failure.
  void SaveToFile(const std::string& FileName) const;

  // The colour of a pixel as 0x00BBGGRR; outside the bitmap: -1.
  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor Color);

  // Row Y (0 <= Y < Height) of Width pixels; rows lie Stride pixels apart from the first one at
  // Bits (Stride is Width except for a view). Code that writes through them calls Touch.
  std::uint32_t* ScanLine(int Y) { return Bits() + static_cast<std::size_t>(Y) * FStride; }
  const std::uint32_t* ScanLine(int Y) const {
    return Bits() + static_cast<std::size_t>(Y) * FStride;
  }
  int Stride() const { return FStride; }
  // The writable pixels: storage shared with another bitmap (see ShareFrom) is copied first.
  // Whatever the content stamp said of the pixels no longer holds.
  std::uint32_t* Bits() {
    if (FParent != nullptr) return FParent->Bits() + FViewOffset;
    if (FStore.use_count() > 1) Own(true);
    FStore->Stamp = 0;
    return FStore->Pixels.data() + FStore->Origin;
  }
  const std::uint32_t* Bits() const {
    if (FParent != nullptr) return std::as_const(*FParent).Bits() + FViewOffset;
    return FStore->Pixels.data() + FStore->Origin;
  }

  // Makes this bitmap a view of the Width x Height pixels of Parent from (Left, Top), which must
  // lie inside Parent: drawing on it draws on Parent's pixels, clipped to the view as to any
  // bitmap of that size. Valid while Parent keeps its size; SetSize makes it a bitmap of its own
  // again (keeping the pixels, as any resize does). A view is never shared or discarded.
  void ViewOf(TBitmap& Parent, int Left, int Top, int Width, int Height);
  bool IsView() const { return FParent != nullptr; }

  // A mark the owner of the pixels may put on them (0: none), to know later that they still
  // are what it drew: any writing access to the pixels clears it, and storage exchanged by
  // Discard carries the mark it had when it was last this bitmap's.
  void SetContentStamp(std::uint64_t Stamp) {
    if (FParent == nullptr) FStore->Stamp = Stamp;
  }
  std::uint64_t ContentStamp() const { return FParent != nullptr ? 0 : FStore->Stamp; }

  // Takes the pixels of Source, of the same size, by sharing its storage until either bitmap is
  // written again: a picture shown 1:1 without a copy. What this bitmap held is kept as spare
  // storage for the first of the two that writes, so two bitmaps that pass pictures on this way
  // alternate between two blocks of pixels.
  void ShareFrom(const TBitmap& Source);
  // Whether this bitmap holds Other's very storage (a ShareFrom that neither has written since).
  bool SharesPixelsWith(const TBitmap& Other) const {
    return FParent == nullptr && Other.FParent == nullptr && FStore == Other.FStore;
  }
  // The next drawing covers every pixel: storage shared with another bitmap is exchanged for
  // storage of this bitmap's own without copying, so the pixels are undefined until drawn.
  void Discard();

  // Counts every drawing call on the bitmap (and on its views), so a window host can tell that
  // its surface changed.
  std::uint64_t Generation() const { return FGeneration; }
  void Touch() {
    ++FGeneration;
    if (FParent != nullptr) FParent->Touch();
  }

  // Copies size and pixels of another TBitmap.
  void Assign(const TPersistent* Source) override;

 private:
  int FWidth = 0;
  int FHeight = 0;
  // The pixels start Origin entries into the storage; see SetSize.
  struct TStore {
    std::vector<std::uint32_t> Pixels;
    std::size_t Origin = 0;
    // While the storage is shared: what the bitmap that took it over gave up, for whichever of
    // the two writes first; so two bitmaps passing pictures on alternate between two blocks.
    std::shared_ptr<TStore> Spare;
    std::uint64_t Stamp = 0;
  };
  // Shared storage exchanged for storage of this bitmap's own, its pixels copied if Copy.
  void Own(bool Copy);
  // Back to pixels of this bitmap's own, as they are, when it was a view.
  void EndView();
  std::shared_ptr<TStore> FStore;
  int FStride = 0;
  TBitmap* FParent = nullptr;
  std::size_t FViewOffset = 0;
  unsigned FSerial;
  std::unique_ptr<TCanvas> FCanvas;
  std::uint64_t FGeneration = 0;
};

}  // namespace platform
