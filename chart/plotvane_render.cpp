/*
 * Keeps the control's bitmap and coordinate mapping in step with the control's size, and puts a
 * bitmap on a target canvas at a given offset.
 */
#include "chart/Plotvane.h"

namespace zrb {

void TCustomPlotvane::DrawControlFrame(platform::TCanvas& Canvas) {
  (void)Canvas;
  // Width and height are read afresh on each call, so a resized control gets a bitmap of its new
  // size here, before the mapping is updated.
  FControlBitmap->SetSize(Width(), Height());
  UpdateMapping();
}

void TCustomPlotvane::DrawChartBackground(platform::TCanvas& Canvas, int OffsetX, int OffsetY) {
  (void)Canvas;
  (void)OffsetX;
  (void)OffsetY;
}

void TCustomPlotvane::RenderItems(platform::TCanvas& Canvas, int OffsetX, int OffsetY,
                                  bool Monochrome, bool SkipGrid) {
  (void)Canvas;
  (void)OffsetX;
  (void)OffsetY;
  (void)Monochrome;
  (void)SkipGrid;
}

void TCustomPlotvane::CopyWithCrossHairs(int OffsetX, int OffsetY, platform::TBitmap& Bitmap,
                                         platform::TCanvas& Target) {
  // Only Target is drawn on; Bitmap is the source, and the offsets are passed on as given.
  Target.Draw(OffsetX, OffsetY, Bitmap);
}

void TCustomPlotvane::DrawGrid(platform::TCanvas& Canvas, int OffsetX, int OffsetY) {
  (void)Canvas;
  (void)OffsetX;
  (void)OffsetY;
}

double TCustomPlotvane::NextGridValue(bool Logarithmic, int Index, bool Vertical, double d,
                                      double v) {
  (void)Logarithmic;
  (void)Index;
  (void)Vertical;
  (void)d;
  return v;
}

void TCustomPlotvane::DrawTextLabels(platform::TCanvas& Canvas, int OffsetX, int OffsetY) {
  (void)Canvas;
  (void)OffsetX;
  (void)OffsetY;
}

}  // namespace zrb
