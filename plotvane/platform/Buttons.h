// The bitmap button: a push button with a caption and a picture beside it.
#pragma once

#include <string>

#include "plotvane/platform/Controls.h"

namespace platform {

class TBitBtn : public TWinControl {
 public:
  // 75 x 25, no glyph.
  explicit TBitBtn(TComponent* AOwner);

  const std::string& Caption() const { return ControlText(); }
  void SetCaption(const std::string& Value) { SetControlText(Value); }
  // The picture shown left of the caption; the colour of its bottom-left pixel is transparent.
  // An empty glyph (size 0) shows no picture.
  const TBitmap& Glyph() const { return FGlyph; }
  // Copies the picture; null clears it.
  void SetGlyph(const TBitmap* Value);

  // Pressing the button (by the mouse or the keyboard) runs Click, which raises OnClick.

 protected:
  std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost) override;

 private:
  TBitmap FGlyph;
};

}  // namespace platform
