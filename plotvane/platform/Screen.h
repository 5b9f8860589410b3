// The application-wide cursor table and the modal information box.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace platform {

// A 32 x 32 monochrome cursor picture: each row holds 32 characters, 'X' black, '.' white,
// ' ' transparent (so is any other character, a missing row and the rest of a short row).
// (HotX, HotY) is the pixel that points.
struct TCursorPicture {
  std::array<const char*, 32> Rows{};
  int HotX = 0;
  int HotY = 0;
};

// The cursors of the application by number, and the cursor shown over all its windows.
class PLOTVANE_EXPORT TScreen {
 public:
  // Registers (or replaces) cursor number Index. The table keeps its own copy of the rows.
  void RegisterCursor(TCursor Index, const TCursorPicture& Picture);
  // Whether Index is registered, and its picture (null when it is not).
  bool HasCursor(TCursor Index) const;
  const TCursorPicture* CursorPicture(TCursor Index) const;

  // The global cursor shown over every window of the application; crDefault lets each control
  // show its own.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Tells the window system when the global cursor changes (set by the Qt host).
  std::function<void(TCursor)> OnCursorChange;

 private:
  struct Entry {
    explicit Entry(const TCursorPicture& Source);
    TCursorPicture Picture;
    std::array<std::string, 32> Rows;
  };
  std::map<TCursor, std::unique_ptr<Entry>> FCursors;
  TCursor FCursor = crDefault;
};

// The application's screen object, created on first use.
PLOTVANE_EXPORT TScreen& Screen();

// Shows Text in a modal information box with an OK button (or hands it to the handler that
// replaced the box). Before the window system has started the text goes to standard error.
PLOTVANE_EXPORT void ShowInfoMessage(const std::string& Text);
using TMessageBoxHandler = std::function<void(const std::string& Text)>;
// Replaces the box; returns the previous handler. Null restores the real box.
PLOTVANE_EXPORT TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler);

}  // namespace platform
