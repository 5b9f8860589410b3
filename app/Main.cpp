// Program entry of the demo: the application object, the main window from its stored
// description, and the event loop until the window closes.
#include "app/MainForm.h"
#include "plotvane/platform/Application.h"

int main() {
  platform::Application().Initialize();
  platform::Application().CreateForm(Form1);
  platform::Application().Run();
  return 0;
}
