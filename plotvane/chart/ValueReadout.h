// The value readout: while the mouse moves over the data area, the point of one chosen series
// nearest the cursor is marked and its values are shown in the axes' own formats, in a small
// label beside it or (in a widget) as a tooltip. Off until switched on.
//
// The mark and the label are drawn over the picture on the window, not into the chart's
// pictures: following the mouse costs the search and a few hundred pixels, never a repaint, and
// exports never show them. On a denser screen they are drawn over the device picture the window
// shows as well, every pixel quantity read through the picture's scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "plotvane/chart/PassScale.h"
#include "plotvane/chart/Series.h"
#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"

namespace zrb {

class TCustomPlotvane;
class TScaleProps;

// rsLabel draws the values in a box beside the point; rsTooltip leaves them to the host (the
// widget shows a tooltip), and only the point is marked.
enum class TReadoutStyle { rsLabel, rsTooltip };

// A value of an axis as its labels write it: dates and times in its date/time format, seconds as
// a clock time, numbers with one decimal more than its tick labels and its inscript.
PLOTVANE_EXPORT std::string FormatAxisValue(const TScaleProps& Axis, double Value);

class PLOTVANE_EXPORT TValueReadout : public platform::TPersistent {
 public:
  TValueReadout();

  // Every setter stores and raises OnChange.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // The series followed, counted from 0 in the chart's series.
  int Series() const { return FSeries; }
  void SetSeries(int Value);
  TReadoutStyle Style() const { return FStyle; }
  void SetStyle(TReadoutStyle Value);
  // The mark drawn on the point (17, a circle of 7 pixels) and its colour; the label's border
  // takes the colour too, its fill ColorBkg.
  std::uint8_t MarkType() const { return FMarkType; }
  void SetMarkType(std::uint8_t Value);
  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor Value);
  platform::TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(platform::TColor Value);
  platform::TFont* Font() { return &FFont; }
  const platform::TFont* Font() const { return &FFont; }

  // The point shown now: whether there is one, its item index, its world values, its control
  // pixel and the text (the series name when it has one, then X and Y, one per line).
  bool HasPoint() const { return FIndex >= 0; }
  int PointIndex() const { return FIndex; }
  double PointX() const { return FPointX; }
  double PointY() const { return FPointY; }
  platform::TPoint Pixel() const { return FPixel; }
  // The layer of the point's series.
  int PointLayer() const { return FLayer; }
  const std::string& Text() const { return FText; }

  // The index of the point of Series nearest control pixel (X, Y), or -1 when it has none. On a
  // series whose X never decreases (checked once per appended item) the search halves the items
  // and takes the point nearest in X; on others it looks at every point.
  int FindNearest(const TCustomPlotvane& Chart, const TSeries& Series, int X, int Y);

  // Moves the readout to the point nearest (X, Y), or away (Follow false). Returns whether what
  // is shown changed; the overlay is then drawn again by DrawOverlay.
  bool Update(const TCustomPlotvane& Chart, bool Follow, int X, int Y);
  // Erases the overlay from Surface (what was under it goes back) and draws it at the current
  // point, within the chart area Area (control pixels, right and bottom exclusive).
  // Its distances and font are read through Scale, the logical picture's.
  void DrawOverlay(platform::TBitmap& Surface, const platform::TRect& Area,
                   const TPassScale& Scale = {});
  // The same over a picture drawn through Scale, a device picture: Pixel is the point and Area
  // the chart area in that picture's pixels. Its overlay is kept apart from the surface's.
  void DrawDeviceOverlay(platform::TBitmap& Picture, const platform::TRect& Area,
                         platform::TPoint Pixel, const TPassScale& Scale);
  // The surface (and the device picture) were drawn anew: what the overlay covered is gone.
  void ForgetOverlay() {
    FOnSurface.UnderRect = platform::TRect{};
    FOnDevice.UnderRect = platform::TRect{};
  }
  // The series were forgotten: no point is shown, and what is known of their order goes.
  void ForgetSeries() {
    FIndex = -1;
    FText.clear();
    ForgetOrder();
  }
  // The list moved to other storage: what was checked of the series' order is checked again.
  void ForgetOrder() { FCheckedFirst = -1; }
  // The cursor the readout last followed, to look again after the data changed.
  bool Following() const { return FFollowing; }
  platform::TPoint Cursor() const { return FCursor; }

  platform::TNotifyEvent OnChange;

 private:
  // What an overlay covers on its picture, kept to put back.
  struct TOverlay {
    platform::TRect UnderRect{};
    std::unique_ptr<platform::TBitmap> Under;
  };
  void Changed();
  static void EraseOverlay(TOverlay& Overlay, platform::TBitmap& Picture);
  void DrawOverlayOn(TOverlay& Overlay, platform::TBitmap& Picture, const platform::TRect& Area,
                     platform::TPoint Pixel, const TPassScale& Scale);

  bool FEnabled = false;
  int FSeries = 0;
  TReadoutStyle FStyle = TReadoutStyle::rsLabel;
  std::uint8_t FMarkType = 17;
  platform::TColor FColor = platform::clBlack;
  platform::TColor FColorBkg = 0xE1FFFF;
  platform::TFont FFont;

  int FIndex = -1;
  double FPointX = 0.0;
  double FPointY = 0.0;
  platform::TPoint FPixel{};
  int FLayer = 1;
  std::string FText;
  bool FFollowing = false;
  platform::TPoint FCursor{};

  TOverlay FOnSurface;
  TOverlay FOnDevice;

  // Whether the X of the followed series' items (sequence numbers) from FCheckedFirst, the
  // series' first, up to FCheckedEnd never decreases; FCheckedFirst -1: nothing checked.
  std::int64_t FCheckedFirst = -1;
  std::int64_t FCheckedEnd = 0;
  bool FMonotone = true;
  double FLastX = 0.0;
};

}  // namespace zrb
