// Writing pictures out: bitmaps as PNG, BMP or JPEG files or onto the clipboard, and the drawing
// calls of canvases replayed as a vector document (SVG or PDF).
//
// A canvas with a vector sink attached (TCanvas::SetVectorSink) hands every primitive to the sink
// as well as drawing it; the sink reads the pen, brush and font from the canvas. The pixel rules
// of the raster device do not apply to a vector document: lines run through pixel centres,
// shapes fill the rectangle they are given, text is set in the font's face. What a canvas clips
// to, its bitmap's bounds, clips the vector elements too.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Types.h"

namespace platform {

// The file formats a picture can be written in; SVG and PDF are vector documents.
enum class TPictureFormat { pfPng, pfBmp, pfJpeg, pfSvg, pfPdf };

// The format a file name's extension names (.png, .bmp, .jpg, .jpeg, .svg, .pdf, in any case);
// false for any other name.
PLOTVANE_INTERNAL_EXPORT bool PictureFormatOf(const std::string& FileName, TPictureFormat& Format);
inline bool IsVectorFormat(TPictureFormat Format) {
  return Format == TPictureFormat::pfSvg || Format == TPictureFormat::pfPdf;
}

// Why FileName cannot name a file exactly as given, or empty when it can: a NUL character would
// cut it, and bytes that are not UTF-8 would be written as other characters.
PLOTVANE_INTERNAL_EXPORT std::string FileNameFault(std::string_view FileName);
// FileName for a message: control characters and bytes that are not UTF-8 as \xNN.
PLOTVANE_INTERNAL_EXPORT std::string PrintableFileName(std::string_view FileName);

// Writes a raster format (PNG, BMP or JPEG). The picture goes to a temporary file beside
// FileName that replaces it only once complete; on failure EInvalidGraphic is thrown and no file
// is left behind, also for a name FileNameFault refuses.
PLOTVANE_INTERNAL_EXPORT void WriteBitmapFile(const TBitmap& Bitmap, const std::string& FileName,
                                              TPictureFormat Format);

// Puts the bitmap on the system clipboard as a picture.
PLOTVANE_INTERNAL_EXPORT void CopyBitmapToClipboard(const TBitmap& Bitmap);

// Receives the drawing calls of the canvases it is attached to. Points and rectangles are in the
// canvas's own pixels; the canvas tells its origin in the sink's picture and its bounds.
class PLOTVANE_INTERNAL_EXPORT TVectorSink {
 public:
  virtual ~TVectorSink() = default;
  // An open line through the points (LineTo hands over its two ends).
  virtual void Polyline(const TCanvas& Canvas, std::span<const TPoint> Points) = 0;
  // A closed outline, a rectangle and an ellipse, drawn as the canvas's pen and brush say.
  virtual void Polygon(const TCanvas& Canvas, std::span<const TPoint> Points) = 0;
  virtual void Rectangle(const TCanvas& Canvas, const TRect& R) = 0;
  virtual void Ellipse(const TCanvas& Canvas, const TRect& R) = 0;
  // The rectangle in the brush colour (nothing for a clear brush).
  virtual void FillRect(const TCanvas& Canvas, const TRect& R) = 0;
  // One pixel in Color.
  virtual void Pixel(const TCanvas& Canvas, int X, int Y, TColor Color) = 0;
  // Text with its top-left corner at (X, Y); Extent is the text cell the canvas measured.
  virtual void Text(const TCanvas& Canvas, int X, int Y, std::string_view Text, TSize Extent) = 0;
  // SourceRect of Source copied into Dest. A copy of a bitmap whose own canvas feeds a sink is
  // not handed over: its drawing calls were.
  virtual void Image(const TCanvas& Canvas, const TRect& Dest, const TBitmap& Source,
                     const TRect& SourceRect) = 0;
};

// A vector document of Width x Height pixels being written. Finish completes the file; a document
// destroyed without Finish leaves no file behind.
class PLOTVANE_INTERNAL_EXPORT TVectorDocument : public TVectorSink {
 public:
  // Throws EInvalidGraphic when the document cannot be written.
  virtual void Finish() = 0;
};

// Starts an SVG or PDF document for FileName; throws EInvalidGraphic when the file cannot be
// created (the name is written only by Finish, through a temporary file beside it).
PLOTVANE_INTERNAL_EXPORT std::unique_ptr<TVectorDocument> CreateVectorDocument(
    const std::string& FileName, TPictureFormat Format, int Width, int Height);

}  // namespace platform
