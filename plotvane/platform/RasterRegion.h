// A set of pixels kept as horizontal spans, already clipped to the bitmap it will be painted on.
//
// Wide pens, polygon interiors and ellipse interiors are built as regions: the union of simple
// pieces (rectangles, scan-converted polygons, discs), painted once through the raster operation,
// so that overlapping pieces never touch a pixel twice. Pieces are clipped while they are added,
// so a shape that reaches far outside the bitmap costs only its visible rows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A point of a shape before clipping; coordinates may lie far outside the bitmap.
struct TPoint64 {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  friend constexpr bool operator==(const TPoint64&, const TPoint64&) = default;
};

// The pixels X0 <= x < X1 of row Y.
struct TSpan {
  int Y = 0;
  int X0 = 0;  // first pixel
  int X1 = 0;  // one past the last pixel
};

class TSpanRegion {
 public:
  // The clip box [0, Width) x [0, Height).
  TSpanRegion(int Width, int Height) : FWidth(Width), FHeight(Height) {}

  // From now on every row added is written at once into Bits (the clip box's pixels, row after
  // row, Stride pixels apart) as Value, and nothing is kept: for a raster operation whose result
  // does not depend on the destination, painting the pieces one by one, overlaps and all, gives
  // the pixels of painting their union once, without the cost of sorting and merging them.
  void PaintDirectly(std::uint32_t* Bits, int Stride, std::uint32_t Value) {
    FDirectBits = Bits;
    FDirectStride = Stride;
    FDirectValue = Value;
  }

  // The clip box, and where PaintDirectly sends the rows (null while they are kept).
  int ClipWidth() const { return FWidth; }
  int ClipHeight() const { return FHeight; }
  std::uint32_t* DirectBits() const { return FDirectBits; }
  int DirectStride() const { return FDirectStride; }
  std::uint32_t DirectValue() const { return FDirectValue; }

  // Whether the region holds any pixel; Clear empties it.
  bool Empty() const { return FSpans.empty(); }
  void Clear() { FSpans.clear(); }

  // Pixels Left <= x < Right, Top <= y < Bottom (corners in either order).
  void AddRect(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom);
  // One row segment Left <= x < Right on row Y.
  void AddRow(std::int64_t Y, std::int64_t Left, std::int64_t Right);
  // The pixels (x, y) that lie inside the polygon, left and top edges included, right and bottom
  // edges left out; Winding selects the non-zero rule, otherwise even-odd.
  void AddPolygon(std::span<const TPoint64> Points, bool Winding);

  // Sorts the spans and merges overlapping and touching ones, so every pixel appears once.
  void Normalize();
  // Removes the pixels of Other (both are normalised first).
  void Subtract(TSpanRegion& Other);

  // The spans after Normalize.
  const std::vector<TSpan>& Spans() const { return FSpans; }

 private:
  struct TEdge {
    std::int64_t XTop, YTop, YBottom;  // active on rows YTop <= y < YBottom
    std::int64_t Dx, Dy;               // Dy > 0
    int Direction;                     // +1 downwards in the original order, -1 upwards
    // Stepping from row to row: the crossing on the current row and what moves it on.
    std::int64_t X = 0, Rest = 0, Whole = 0, Part = 0;
  };
  struct TCrossing {
    std::int64_t X;
    int Direction;
  };

  bool SortedAndDisjoint() const;
  void SortAndMerge();

  void PaintRow(int Y, int X0, int X1) const;
  // What AddPolygon adds, under either rule, for a polygon whose outline runs downwards from
  // its top vertex to its bottom one both ways round, as every convex one does (a wide pen's
  // band, a mark, a face): each row is filled between its two crossings, found by stepping the
  // edges of the two chains. False, having added nothing, for any other polygon.
  bool AddMonotonePolygon(std::span<const TPoint64> Points);
  static void StartEdge(TEdge& E, std::int64_t Y);
  static void StepEdge(TEdge& E);
  void SortCrossings(bool Small);

  int FWidth;
  int FHeight;
  std::uint32_t* FDirectBits = nullptr;
  int FDirectStride = 0;
  std::uint32_t FDirectValue = 0;
  bool FNormalized = true;
  std::vector<TSpan> FSpans;
  // Scratch space of AddPolygon, kept so that many small polygons do not allocate each time.
  std::vector<TEdge> FEdges;
  std::vector<TCrossing> FCrossings;
};

// The rows of a round-cornered rectangle in the classic region rule: the corners are given as to
// the classic region function (the region covers Left <= x < Right - 1, Top <= y < Bottom - 1),
// the corner ellipse is EllipseWidth x EllipseHeight. An ellipse is the case where the ellipse
// size equals the rectangle's size. Rows are appended as (y, x0, x1) spans, unclipped.
struct TRowSpan {
  std::int64_t Y = 0;
  std::int64_t X0 = 0;
  std::int64_t X1 = 0;
};
std::vector<TRowSpan> RoundRectRows(std::int64_t Left, std::int64_t Top, std::int64_t Right,
                                    std::int64_t Bottom, std::int64_t EllipseWidth,
                                    std::int64_t EllipseHeight);

}  // namespace platform
