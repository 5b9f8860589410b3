/*
 * Manages pixels that lie in a store of the bitmap's own, in one shared with other bitmaps or, for
 * a view, in its parent. Without a parent, row y starts at Origin + y * FStride and FStride equals
 * the width; a view takes its parent's stride and an offset instead. ShareFrom joins two bitmaps
 * to one store, and Own gives a bitmap a separate one again.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"
#include "plotvane/platform/qt/QtBitmapFile.h"

namespace platform {

namespace {

// Large pixel blocks come from the system page by page, so every bitmap's first pixel would sit
// at the same offset within a 4 KiB page. A copy between two such bitmaps then reads and writes
// addresses 4 KiB apart, which the processor mistakes for a dependency and stalls on. Each bitmap
// starts its pixels at an offset of its own within the page instead (a multiple of 64 bytes), in
// storage padded for it; the pixels themselves are the same.
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kStaggerPixels = kPageBytes / sizeof(std::uint32_t);

unsigned NextSerial() {
  static unsigned serial = 0;
  return serial++;
}

// Returns how many pixels to skip, at most 1023, so the padding of 1024 suffices. As 9 and 64
// share no factor, 64 consecutive serials get 64 different offsets. Serial 1 wants byte 9 * 64 =
// 576; with storage at page offset 16 the gap is 560 bytes, or 140 pixels.
std::size_t StaggeredOrigin(const std::uint32_t* Storage, unsigned Serial) {
  const std::size_t at = reinterpret_cast<std::uintptr_t>(Storage) % kPageBytes;
  const std::size_t want = (static_cast<std::size_t>(Serial) * 9 % 64) * 64;
  return (want + kPageBytes - at) % kPageBytes / sizeof(std::uint32_t);
}

}  // namespace

TBitmap::TBitmap()
    : FStore(std::make_shared<TStore>()),
      FSerial(NextSerial()),
      FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() {
  SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // A view takes its pixels into storage of its own first, even when the size stays the same.
  if (FParent != nullptr) EndView();
  if (AWidth == FWidth && AHeight == FHeight) return;
  const std::size_t count = static_cast<std::size_t>(AWidth) * AHeight;
  auto store = std::make_shared<TStore>();
  store->Pixels.assign(count == 0 ? 0 : count + kStaggerPixels, kPixelMask);
  store->Origin = count == 0 ? 0 : StaggeredOrigin(store->Pixels.data(), FSerial);
  // The top left overlap survives: going from 10 x 4 to 6 x 8 keeps 6 x 4 pixels, and the rest
  // stays kPixelMask.
  const int keepWidth = std::min(AWidth, FWidth);
  const int keepHeight = std::min(AHeight, FHeight);
  for (int y = 0; y < keepHeight; ++y) {
    const std::uint32_t* from = std::as_const(*this).ScanLine(y);
    std::copy(from, from + keepWidth,
              store->Pixels.data() + store->Origin + static_cast<std::size_t>(y) * AWidth);
  }
  FStore = std::move(store);
  FWidth = AWidth;
  FHeight = AHeight;
  FStride = AWidth;
  Touch();
}

void TBitmap::ViewOf(TBitmap& Parent, int Left, int Top, int Width, int Height) {
  FParent = nullptr;
  if (!FStore->Pixels.empty()) FStore = std::make_shared<TStore>();
  // Subtracting from the parent's size avoids the overflow that Left + Width could cause. A
  // rectangle that fails this test leaves the bitmap 0 x 0, as does a parent that is itself a
  // view.
  const bool inside = Left >= 0 && Top >= 0 && Width >= 0 && Height >= 0 &&
                      Left <= Parent.Width() - Width && Top <= Parent.Height() - Height;
  if (!inside || &Parent == this || Parent.FParent != nullptr) {
    FWidth = FHeight = FStride = 0;
    Touch();
    return;
  }
  FParent = &Parent;
  FWidth = Width;
  FHeight = Height;
  FStride = Parent.FStride;
  // With a parent stride of 100, Left 5 and Top 2 give 2 * 100 + 5 = 205.
  FViewOffset = static_cast<std::size_t>(Top) * static_cast<std::size_t>(FStride) +
                static_cast<std::size_t>(Left);
  Touch();
}

void TBitmap::EndView() {
  auto store = std::make_shared<TStore>();
  const std::size_t count = static_cast<std::size_t>(FWidth) * FHeight;
  store->Pixels.resize(count == 0 ? 0 : count + kStaggerPixels);
  store->Origin = count == 0 ? 0 : StaggeredOrigin(store->Pixels.data(), FSerial);
  for (int y = 0; y < FHeight; ++y) {
    const std::uint32_t* from = std::as_const(*this).ScanLine(y);
    std::copy(from, from + FWidth,
              store->Pixels.data() + store->Origin + static_cast<std::size_t>(y) * FWidth);
  }
  // Cleared only after the copy, because ScanLine must reach the parent's pixels until then.
  FParent = nullptr;
  FViewOffset = 0;
  FStore = std::move(store);
  FStride = FWidth;
  Touch();
}

// Swaps the store for one this bitmap holds alone, reusing the parked spare if nobody else holds
// it and it has room past its Origin. Without Copy the pixels are whatever that storage held, so
// the caller must overwrite them all.
void TBitmap::Own(bool Copy) {
  const std::size_t count = static_cast<std::size_t>(FWidth) * FHeight;
  std::shared_ptr<TStore> own = std::move(FStore->Spare);
  if (!own || own.use_count() > 1 || own->Pixels.size() < count + own->Origin) {
    own = std::make_shared<TStore>();
    own->Pixels.resize(count == 0 ? 0 : count + kStaggerPixels);
    own->Origin = count == 0 ? 0 : StaggeredOrigin(own->Pixels.data(), FSerial);
  }
  if (Copy)
    std::copy(FStore->Pixels.data() + FStore->Origin,
              FStore->Pixels.data() + FStore->Origin + count, own->Pixels.data() + own->Origin);
  FStore = std::move(own);
}

void TBitmap::ShareFrom(const TBitmap& Source) {
  if (&Source == this || (FParent == nullptr && Source.FStore == FStore)) return;
  if (Source.FWidth != FWidth || Source.FHeight != FHeight || FParent != nullptr ||
      Source.FParent != nullptr) {
    // Views hold no storage to share: their pixels are copied.
    if (Source.FWidth != FWidth || Source.FHeight != FHeight)
      SetSize(Source.FWidth, Source.FHeight);
    for (int y = 0; y < FHeight; ++y)
      std::copy(Source.ScanLine(y), Source.ScanLine(y) + FWidth, ScanLine(y));
    return;
  }
  std::shared_ptr<TStore> old = std::move(FStore);
  FStore = Source.FStore;
  // A store nobody else holds is parked as the shared one's spare, so the next Own can skip an
  // allocation. Its own spare is dropped first, or spares would chain up.
  if (old.use_count() == 1) {
    old->Spare.reset();
    FStore->Spare = std::move(old);
  }
}

// Stops sharing without copying, so the old picture is lost; pixels that were not shared stay as
// they are.
void TBitmap::Discard() {
  if (FParent == nullptr && FStore.use_count() > 1) Own(false);
}

TColor TBitmap::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return -1;
  return PixelToColorRef(ScanLine(Y)[X] & kPixelMask);
}

void TBitmap::SetPixel(int X, int Y, TColor Color) {
  Touch();
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  ScanLine(Y)[X] = ColorRefToPixel(Color);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  // Decode completely before touching this bitmap, so a failure leaves it as it was.
  qt::TPicture picture = qt::ReadPictureFile(FileName);
  auto store = std::make_shared<TStore>();
  store->Pixels = std::move(picture.Pixels);
  FParent = nullptr;
  FViewOffset = 0;
  FStore = std::move(store);
  FWidth = picture.Width;
  FHeight = picture.Height;
  FStride = FWidth;
  Touch();
}

void TBitmap::SaveToFile(const std::string& FileName) const {
  if (FParent == nullptr) {
    qt::WritePictureFile(FileName, FWidth, FHeight, Bits());
    return;
  }
  // The writer receives no stride, so a view's rows, which lie a parent's row apart, are packed
  // together first.
  TBitmap rows(FWidth, FHeight);
  for (int y = 0; y < FHeight; ++y)
    std::copy(ScanLine(y), ScanLine(y) + FWidth, rows.ScanLine(y));
  qt::WritePictureFile(FileName, FWidth, FHeight, std::as_const(rows).Bits());
}

void TBitmap::Assign(const TPersistent* Source) {
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(Source)) {
    if (bitmap == this) return;
    FParent = nullptr;
    FViewOffset = 0;
    if (bitmap->FParent != nullptr) {
      // Size zero keeps SetSize from returning early when the sizes already match.
      FWidth = FHeight = FStride = 0;
      FStore = std::make_shared<TStore>();
      SetSize(bitmap->FWidth, bitmap->FHeight);
      for (int y = 0; y < FHeight; ++y)
        std::copy(bitmap->ScanLine(y), bitmap->ScanLine(y) + FWidth, ScanLine(y));
      return;
    }
    // Other bitmaps may share the old store, so a new one is filled instead. Origin goes with the
    // pixels because it indexes the copied block.
    FStore = std::make_shared<TStore>();
    FStore->Pixels = bitmap->FStore->Pixels;
    FStore->Origin = bitmap->FStore->Origin;
    FWidth = bitmap->FWidth;
    FHeight = bitmap->FHeight;
    FStride = FWidth;
    Touch();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace platform
