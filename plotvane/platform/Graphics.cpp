/*
 * Keeps the attributes of pens, brushes and fonts, and one shared choice of text engine. A setter
 * returns early when the value is already held; otherwise it stores the value and then calls
 * Changed, so an OnChange handler reads the new state. Assign writes the fields directly and
 * notifies once, leaving a null source or one of another type to TPersistent. The engine functions
 * share one slot, whose counter goes up with every replacement.
 */
#include "plotvane/platform/Graphics.h"

#include <cstdlib>

namespace platform {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero, as the classic MulDiv.
int MulDiv(int A, int B, int C) {
  const long long num = static_cast<long long>(A) * B;
  const long long half = std::llabs(static_cast<long long>(C)) / 2;
  // Integer division truncates, so half the divisor is added to the magnitude and the sign put
  // back afterwards: -11 * 72 / 96 gives (792 + 48) / 96 = 8, hence -8.
  const long long q = (num >= 0) == (C > 0) ? (std::llabs(num) + half) / std::llabs(C)
                                            : -((std::llabs(num) + half) / std::llabs(C));
  return static_cast<int>(q);
}

}  // namespace

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}

void TPen::Assign(const TPersistent* Source) {
  if (const auto* pen = dynamic_cast<const TPen*>(Source)) {
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------------------------

void TBrush::SetColor(TColor Value) {
  // A clear brush that already holds this colour must still go on, since it has to become solid.
  if (FColor == Value && FStyle == TBrushStyle::bsSolid) return;
  FColor = Value;
  FStyle = TBrushStyle::bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(const TPersistent* Source) {
  if (const auto* brush = dynamic_cast<const TBrush*>(Source)) {
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------------------------

TFont::TFont() = default;

void TFont::SetName(const std::string& Value) {
  if (FName == Value) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (FHeight == Value) return;
  FHeight = Value;
  Changed();
}

int TFont::Size() const {
  return -MulDiv(FHeight, 72, ScreenPixelsPerInch);
}

void TFont::SetSize(int Value) {
  // Size 8 gives 768 / 72 = 10.67, rounded to 11 and stored as -11, which Size reads back as 8.
  SetHeight(-MulDiv(Value, ScreenPixelsPerInch, 72));
}

void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (FCharset == Value) return;
  FCharset = Value;
  Changed();
}

void TFont::ScaleToDevice(const TDeviceScale& Scale) {
  if (Scale.Identity()) return;
  // Set directly, not through SetHeight, so that OnChange runs once, after both height and ratio
  // are updated. Ratios multiply: 1.5 and then 2 leaves 3.
  FHeight = Scale.Length(FHeight);
  FDeviceScale = TDeviceScale(FDeviceScale.Ratio() * Scale.Ratio());
  Changed();
}

void TFont::Assign(const TPersistent* Source) {
  if (const auto* font = dynamic_cast<const TFont*>(Source)) {
    if (font == this) return;
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FStyle = font->FStyle;
    FCharset = font->FCharset;
    FDeviceScale = font->FDeviceScale;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------------------------

namespace {

struct TEngineSlot {
  std::shared_ptr<TTextEngine> Current;  // null: the Qt engine
  std::shared_ptr<TTextEngine> Qt;
  std::uint64_t Generation = 0;
};

TEngineSlot& EngineSlot() {
  static TEngineSlot slot;
  return slot;
}

std::shared_ptr<TTextEngine> QtEngine() {
  TEngineSlot& slot = EngineSlot();
  // Made on first need and then kept, so going back to the Qt engine reuses the same object.
  if (!slot.Qt) slot.Qt = MakeQtTextEngine();
  return slot.Qt;
}

}  // namespace

TTextEngine& CurrentTextEngine() {
  TEngineSlot& slot = EngineSlot();
  if (slot.Current) return *slot.Current;
  return *QtEngine();
}

std::shared_ptr<TTextEngine> SetTextEngine(std::shared_ptr<TTextEngine> Engine) {
  TEngineSlot& slot = EngineSlot();
  // Read before the slot is overwritten. With no engine set this is the Qt engine, not the slot's
  // null, so handing the result back restores what was in use.
  std::shared_ptr<TTextEngine> previous = slot.Current ? slot.Current : QtEngine();
  slot.Current = std::move(Engine);
  ++slot.Generation;
  return previous;
}

std::uint64_t TextEngineGeneration() {
  return EngineSlot().Generation;
}

std::string CharToText(unsigned char Code) {
  if (Code < 0x80) return std::string(1, static_cast<char>(Code));
  std::string s;
  // Codes from 0x80 up take two UTF-8 bytes, the top two bits in the first and the low six in the
  // second: 0xE9 becomes 0xC3 0xA9.
  s += static_cast<char>(0xC0 | (Code >> 6));
  s += static_cast<char>(0x80 | (Code & 0x3F));
  return s;
}

}  // namespace platform
