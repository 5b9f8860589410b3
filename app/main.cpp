// Program entry of the demo: the application object, the main window from its stored
// description, and the event loop until the window closes.
#include "platform/Application.h"
#include "platform/Forms.h"

namespace {

class TMainWindow : public platform::TForm {
 public:
  explicit TMainWindow(platform::TComponent* AOwner) : TForm(AOwner) {
    ReadState([this] {
      SetBounds(413, 220, 773, 730);
      SetCaption("Dual Plotvane Layers");
      SetColor(platform::clBtnFace);
      SetScaled(false);
    });
  }
};

}  // namespace

int main() {
  platform::Application().Initialize();
  TMainWindow* mainWindow = nullptr;
  platform::Application().CreateForm(mainWindow);
  platform::Application().Run();
  return 0;
}
