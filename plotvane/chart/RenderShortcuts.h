// The renderer's shortcuts, each of which gives the pixels of item-by-item drawing and each of
// which can be turned off alone: a test draws a picture with one of them off and compares, so a
// difference names the piece that made it. All are on; only tests turn them off. The platform's
// own shortcuts (row copies, one-fill rectangles, the text cache) are in platform::FastPaths().
#pragma once

namespace zrb {

struct TRenderShortcuts {
  // The list walked run by run (visibility and pen width settled once per run) and handed to
  // the pieces below. Off: every item drawn on its own, none of the pieces below runs.
  bool Runs = true;
  // A long run drawn with a pen the thinning must not touch (styled, wide, not in copy mode):
  // its points mapped in one loop and every one of them added to the polyline.
  bool RunMapping = true;
  // A long run in a solid one-pixel pen: each pixel column cut to its first, lowest, highest
  // and last point.
  bool ColumnThinning = true;
  // Of such a run on a linear layer whose X never decreases: the columns and the invisible ends
  // found by search, mapping only the points that stay.
  bool MonotoneColumns = true;
  // The per-column work of a run of at least TRenderThreads' threshold points shared by the
  // render threads.
  bool ParallelColumns = true;
  // A run of filled square marks mapped in one loop and handed to the canvas together.
  bool MarkBatches = true;
  // A full paint's control frame cleared around the data area only, which the chart picture
  // covers.
  bool FrameHole = true;
  // Stretches of the list that the list's index shows cannot reach the canvas passed over, the
  // state they leave set by replaying the few items that set it (TStretchSkipper).
  bool PassOver = true;
  // A full paint's data area drawn straight into the control picture (no chart picture of its
  // own, no copy), where nothing can tell: no handler is called during the paint and the chart
  // picture has never been handed out (TCustomPlotvane::ChartBitmap brings it up to date then).
  bool DataAreaInPlace = true;
  // The kept frame not put back into a control picture whose storage still holds it from an
  // earlier paint (its content stamp shows that nothing has written to it since).
  bool FrameInPlace = true;
  // A data-only repaint (ShowItems) drawing its data area straight into the control picture
  // that the window's surface shares since the last paint, the surface letting go of it for the
  // drawing and taking it back after: no copy at all. Where the surface was drawn on since, the
  // data area is copied into it as before.
  bool DataOnlyInPlace = true;
  // A device picture's frame, when drawn, cleared around the device data area only, which the
  // data area's picture covers.
  bool DeviceFrameHole = true;
  // A device picture's frame kept from the last paint at the same ratio and put back while
  // nothing it shows has changed, as the control's own frame is (SetCachedFrame turns both off).
  bool DeviceFrameKept = true;
  // The data-only repaint's device data area drawn straight into the device picture (no data
  // area picture of its own, no copy) where it lies within it.
  bool DeviceDataAreaInPlace = true;

  // Every shortcut on or off at once.
  static TRenderShortcuts All(bool On) {
    return {On, On, On, On, On, On, On, On, On, On, On, On, On, On};
  }
};

// The switches every render pass reads.
TRenderShortcuts& RenderShortcuts();

}  // namespace zrb
