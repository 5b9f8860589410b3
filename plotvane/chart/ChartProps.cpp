/*
 * Holds the setters of the text label and the background image, and the image's copy. A setter
 * stores its value and then calls Changed, so the handler already sees the new state; equal values
 * are not filtered out and notify again. Changed stays the last step, since a handler may destroy
 * the object that raised the event.
 */
#include "plotvane/chart/ChartProps.h"

namespace zrb {

void TTextLabel::SetPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TTextLabel::SetPosY(double Value) {
  FPosY = Value;
  Changed();
}

void TTextLabel::SetLayer(int Value) {
  // Layers run from 1 to 16; 0 or 17 leaves the label as it was and raises no event.
  if (Value < 1 || Value > 16) return;
  FLayer = Value;
  Changed();
}

void TTextLabel::SetShadowDx(int Value) {
  FShadowDx = Value;
  Changed();
}

void TTextLabel::SetShadowDy(int Value) {
  FShadowDy = Value;
  Changed();
}

void TTextLabel::SetColorShadow(platform::TColor Value) {
  FColorShadow = Value;
  Changed();
}

void TTextLabel::SetAlignment(platform::TAlignment Value) {
  FAlignment = Value;
  Changed();
}

void TTextLabel::SetVerticalAlignment(platform::TVerticalAlignment Value) {
  FVerticalAlignment = Value;
  Changed();
}

void TTextLabel::SetAttachToData(TTxtLblAttachMode Value) {
  FAttachToData = Value;
  Changed();
}

void TTextLabel::SetColorBkg(platform::TColor Value) {
  FColorBkg = Value;
  Changed();
}

void TTextLabel::SetColorBorder(platform::TColor Value) {
  FColorBorder = Value;
  Changed();
}

void TTextLabel::SetTransparent(bool Value) {
  FTransparent = Value;
  Changed();
}

void TTextLabel::SetFont(const platform::TFont* Value) {
  // Null and the label's own font are not copied, yet the event still follows, so passing Font()
  // back after editing it in place reports the edit.
  if (Value != nullptr && Value != &FFont) FFont.Assign(Value);
  Changed();
}

void TTextLabel::SetCaption(const std::string& Value) {
  FCaption = Value;
  // Control characters other than the line feed become spaces: a tab between two words turns into
  // one space. Without the unsigned cast, bytes from 0x80 up could count as negative and be
  // blanked too, which would destroy UTF-8 text.
  for (char& c : FCaption)
    if (static_cast<unsigned char>(c) < 32 && c != '\n') c = ' ';
  Changed();
}

void TTextLabel::SetMode(TTxtLblMode Value) {
  FMode = Value;
  Changed();
}

void TTextLabel::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

std::string ExtractFileName(const std::string& Path) {
  // Cuts after the last slash, backslash or colon, so "C:a.bmp" gives "a.bmp"; a path that ends in
  // a separator gives an empty name.
  const auto cut = Path.find_last_of("/\\:");
  return cut == std::string::npos ? Path : Path.substr(cut + 1);
}

void TBakGndImg::Changed() {
  if (OnChange) OnChange(this);
}

void TBakGndImg::SetName(const std::string& Value) {
  FName = FIncludePath ? Value : ExtractFileName(Value);
  Changed();
}

void TBakGndImg::SetIncludePath(bool Value) {
  FIncludePath = Value;
  // The folder is dropped for good: switching the path on again later does not bring it back until
  // SetName is called with a full path.
  if (!Value) FName = ExtractFileName(FName);
  Changed();
}

void TBakGndImg::SetFillMode(TBkgFill Value) {
  FFillMode = Value;
  Changed();
}

void TBakGndImg::SetAreaMode(TBGAreaMode Value) {
  FAreaMode = Value;
  Changed();
}

void TBakGndImg::SetAreaColor(platform::TColor Value) {
  FAreaColor = Value;
  Changed();
}

void TBakGndImg::SetAreaLeft(double Value) {
  FAreaLeft = Value;
  Changed();
}

void TBakGndImg::SetAreaRight(double Value) {
  FAreaRight = Value;
  Changed();
}

void TBakGndImg::SetAreaTop(double Value) {
  FAreaTop = Value;
  Changed();
}

void TBakGndImg::SetAreaBottom(double Value) {
  FAreaBottom = Value;
  Changed();
}

void TBakGndImg::Assign(const platform::TPersistent* Source) {
  if (auto* src = dynamic_cast<const TBakGndImg*>(Source)) {
    FName = src->FName;
    FIncludePath = src->FIncludePath;
    FFillMode = src->FFillMode;
    FAreaMode = src->FAreaMode;
    FAreaColor = src->FAreaColor;
    FAreaLeft = src->FAreaLeft;
    FAreaRight = src->FAreaRight;
    FAreaTop = src->FAreaTop;
    FAreaBottom = src->FAreaBottom;
    // The handler is copied too, but not called.
    OnChange = src->OnChange;
    return;
  }
  platform::TPersistent::Assign(Source);
}

void TBakGndImg::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TBakGndImg*>(Dest)) {
    dst->Assign(this);
    return;
  }
  platform::TPersistent::AssignTo(Dest);
}

}  // namespace zrb
