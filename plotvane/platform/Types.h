// Basic value types of the platform layer: colours, points, rectangles, small sets, the
// enumerations the controls and the canvas publish, and the platform's exceptions.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "plotvane/platform/Export.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// Colours. A TColor is 0x00BBGGRR (red in the low byte). A value whose high byte is 0x80 names a
// system colour by its index in the low byte; ColorToRGB resolves it through one table.
using TColor = std::int32_t;

// The sixteen named colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// The colour value that names system colour index; the cl... constants below are these.
inline constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index));
}
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// Resolves a system colour to its classic default (0x00BBGGRR); any other value is returned
// with its high byte cleared.
PLOTVANE_EXPORT TColor ColorToRGB(TColor color);

// The red, green and blue bytes of a plain colour, and the colour made of three such bytes.
inline constexpr int GetRValue(TColor c) {
  return c & 0xFF;
}
inline constexpr int GetGValue(TColor c) {
  return (c >> 8) & 0xFF;
}
inline constexpr int GetBValue(TColor c) {
  return (c >> 16) & 0xFF;
}
inline constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// ---------------------------------------------------------------------------------------------
// Geometry in pixels. A rectangle covers Left <= x < Right and Top <= y < Bottom.
// A pixel position; a width and height.
struct TPoint {
  int X = 0;
  int Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

// X + Y without overflow: the sum saturates at the ends of the int range.
inline constexpr int SaturatingAdd(long long X, long long Y) {
  const long long sum = X + Y;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// Point moved by (DX, DY), each coordinate saturating at the ends of the int range.
inline constexpr TPoint OffsetPoint(TPoint Point, long long DX, long long DY) {
  return TPoint{SaturatingAdd(Point.X, DX), SaturatingAdd(Point.Y, DY)};
}

struct TSize {
  int cx = 0;
  int cy = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle, Right and Bottom excluded; Width and Height are the differences.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

inline constexpr TRect Rect(int left, int top, int right, int bottom) {
  return TRect{left, top, right, bottom};
}

// ---------------------------------------------------------------------------------------------
// A small set of enumeration values, stored as a bitmask (the enumeration has at most 32 values).
template <class E>
class TSet {
  static_assert(std::is_enum_v<E>);

 public:
  constexpr TSet() = default;
  // The set of the listed values.
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items)
      bits_ |= Bit(e);
  }
  // Membership; Include and Exclude change the set in place; +, - and * are union, difference
  // and intersection.
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E e) {
    bits_ |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    bits_ &= ~Bit(e);
    return *this;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  // The bitmask: bit n stands for the value n.
  constexpr std::uint32_t Bits() const { return bits_; }
  static constexpr TSet FromBits(std::uint32_t b) {
    TSet s;
    s.bits_ = b;
    return s;
  }
  friend constexpr bool operator==(const TSet&, const TSet&) = default;

 private:
  static constexpr std::uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
  std::uint32_t bits_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Enumerations of the platform, in their classic order.
// The dash pattern of a pen; psClear draws nothing.
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// The sixteen raster operations of a pen, named as the classic class library names them.
enum class TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

// A solid fill, or none (shapes and text backgrounds stay unfilled).
enum class TBrushStyle { bsSolid, bsClear };

// The styles a font may combine.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// Character sets a font may ask for; only the number is kept.
using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

// Horizontal and vertical placement of text; where a control docks in its parent.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TVerticalAlignment { vaTop, vaCenter, vaBottom };
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// The keys and mouse buttons held during an input event.
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// What a component is going through: being loaded from a stored form, destroyed, designed.
enum class TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;

// The bevel of a panel's edge.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Cursor numbers of the application-wide cursor table (positive numbers are registered by the
// application; the negative ones are the platform's own).
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crHandPoint = -21;

// Pixels per inch of the screen: font sizes in points convert to pixel heights with it.
inline constexpr int ScreenPixelsPerInch = 96;

// ---------------------------------------------------------------------------------------------
// Exceptions of the platform.
// Root of the platform's exceptions.
class PLOTVANE_EXPORT EPlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An Assign between classes that cannot be assigned:
// "Cannot assign a <Source class> to a <Dest class>".
class PLOTVANE_EXPORT EConvertError : public EPlatformError {
 public:
  using EPlatformError::EPlatformError;
};

// A picture file that is missing, unreadable or not a picture.
class PLOTVANE_EXPORT EInvalidGraphic : public EPlatformError {
 public:
  using EPlatformError::EPlatformError;
};

}  // namespace platform
