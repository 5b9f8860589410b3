// The picture of the control frame (background, shadow, caption and every axis) kept from one
// paint to the next: a repaint whose frame would come out the same (same size, settings, fonts
// and axes) puts the kept pixels back instead of drawing them again. The key holds everything
// the frame's pixels depend on; an axis whose drawing raises events a program handles is drawn
// every time, so a frame with one is never kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"

namespace zrb {

class TCustomPlotvane;

// The switch of this shortcut: on unless a test turns it off to draw every frame in full.
PLOTVANE_INTERNAL_EXPORT void SetCachedFrame(bool Value);
PLOTVANE_INTERNAL_EXPORT bool CachedFrame();

// The chart's relays from its scales' tick events to its own; a scale whose handlers are this
// chart's relays raises events a program sees only while the chart's event is set.
struct TTickDrawnRelay {
  TCustomPlotvane* Chart;
  void operator()(platform::TObject* Sender, platform::TCanvas* Canvas, TScaleType ScaleType,
                  double CurrentTickPos, int ChartX, int ChartY) const;
};
struct TTickLabelRelay {
  TCustomPlotvane* Chart;
  void operator()(platform::TObject* Sender, TScaleType ScaleType, double CurrentTickPos,
                  std::string& TickLabel) const;
};

inline constexpr int FrameAxes = 32;

// Everything the frame's pixels depend on.
struct TFrameKey {
  int Width = 0, Height = 0;
  int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
  platform::TColor WindColor = 0, ChartFrameColor = 0;
  int ShadowWidth = 0;
  int ShadowStyle = 0;
  platform::TColor ShadowColor = 0, ShadowBakColor = 0;
  std::string Caption;
  int CaptionPosX = 0, CaptionPosY = 0;
  int CaptionAnchorHoriz = 0, CaptionAnchorVert = 0, CaptionAlignment = 0;
  std::string FontName;
  int FontHeight = 0;
  platform::TColor FontColor = 0;
  platform::TFontStyles FontStyle;
  platform::TFontCharset FontCharset = 0;
  // The text engine in use and the pen width the canvas starts with, which no step sets.
  const platform::TTextEngine* TextEngine = nullptr;
  std::uint64_t TextEngineGeneration = 0;
  int PenWidth = 1;
  // The scale the frame is drawn at (a device picture's frame is kept apart from the control's)
  // and the drawing code's own distances.
  double DeviceRatio = 1, DrawingRatio = 1;
  // The X axes of layers 1 to 16, then the Y axes, and where each lies across its margin (a
  // device picture places its axes from that).
  std::array<TScalePictureKey, FrameAxes> Axes;
  std::array<int, FrameAxes> ScalePos{};

  bool operator==(const TFrameKey&) const = default;
};

class TFramePicture {
 public:
  bool Holds(const TFrameKey& Key) const { return FValid && Key == FKey; }
  // Keeps the pixels of Frame and the state its canvas was left in, and the ticks the drawing
  // axes recorded (the grid reads them).
  // Unkept is a rectangle the drawing left to the data area's picture, so its kept pixels are
  // no frame pixels: the frame is then put back only around it.
  void Keep(const TFrameKey& Key, platform::TBitmap& Frame,
            const std::array<TScale*, FrameAxes>& Axes, const platform::TRect& Unkept);
  // Gives the drawing axes back the ticks they recorded when the frame was kept.
  void RestoreTicks(const std::array<TScale*, FrameAxes>& Axes) const;
  // Puts the kept pixels back into Frame (of the kept size) outside Hole, which the caller
  // covers in full afterwards, and leaves its canvas as the drawing left it; false (and nothing
  // done) when Frame is not of the kept size or Hole does not take in the unkept rectangle.
  bool Restore(platform::TBitmap& Frame, const platform::TRect& Hole);
  // The canvas state the drawing left, onto Frame's canvas.
  void RestoreCanvas(platform::TBitmap& Frame) const;
  // After Restore with a hole: puts back the kept pixels of the hole that Covered leaves out.
  void Settle(platform::TBitmap& Frame, const platform::TRect& Covered);
  // A frame drawn in full leaves no hole to settle. The kept picture stays: it is valid whenever
  // the key is equal again.
  void DropHole() { FHole = platform::TRect{}; }
  // The kept picture is not to be put back again.
  void Forget() {
    FValid = false;
    FInPlace = {};
  }
  bool Valid() const { return FValid; }
  // Notes that the pixel storage carrying content stamp Stamp holds this picture outside Hole,
  // as a paint left it; Restore into that storage with that hole then leaves the pixels be.
  void NoteInPlace(std::uint64_t Stamp, const platform::TRect& Hole);
  // Whether NoteInPlace noted that storage and hole.
  bool NotedInPlace(std::uint64_t Stamp, const platform::TRect& Hole) const;

 private:
  bool FValid = false;
  TFrameKey FKey;
  platform::TBitmap FPicture;
  std::array<TTickRecord, FrameAxes> FTicks;
  platform::TFont FFont;
  platform::TColor FPenColor = 0;
  platform::TPenStyle FPenStyle = platform::TPenStyle::psSolid;
  platform::TPenMode FPenMode = platform::TPenMode::pmCopy;
  int FPenWidth = 1;
  platform::TColor FBrushColor = 0;
  platform::TBrushStyle FBrushStyle = platform::TBrushStyle::bsSolid;
  platform::TPoint FPenPos;
  // The part of the frame the last Restore left to the data area's picture.
  platform::TRect FHole;
  platform::TRect FUnkept;
  // The control picture alternates between two blocks of storage (see TBitmap::ShareFrom).
  struct TInPlace {
    std::uint64_t Stamp = 0;
    platform::TRect Hole;
  };
  std::array<TInPlace, 2> FInPlace{};
};

// A content stamp no picture has carried before.
std::uint64_t NewContentStamp();

}  // namespace zrb
