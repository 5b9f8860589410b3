/*
 * Keeps the cursor table and the current global cursor in one screen object, and shows information
 * messages. Pictures are copied at registration, and OnCursorChange, if set, runs when the current
 * number changes or its own picture is registered again. A message goes to the installed handler,
 * else to the Qt box, else to standard error.
 */
#include "plotvane/platform/Screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

namespace {

TMessageBoxHandler& MessageBoxHandler() {
  static TMessageBoxHandler handler;
  return handler;
}

}  // namespace

// Picture.Rows points into this entry's own strings, so a copied entry would still point into its
// source; the table holds entries by unique_ptr and hands out the inner Picture.
TScreen::Entry::Entry(const TCursorPicture& Source) {
  Picture.HotX = Source.HotX;
  Picture.HotY = Source.HotY;
  for (std::size_t row = 0; row < Rows.size(); ++row) {
    // Rows are kept at exactly 32 characters: missing ones and short rows are transparent.
    std::string text(32, ' ');
    if (const char* given = Source.Rows[row]) {
      const std::size_t length = std::min<std::size_t>(std::strlen(given), text.size());
      text.replace(0, length, given, length);
    }
    Rows[row] = std::move(text);
    // Taken after the move, because moving a string may change where its characters live.
    Picture.Rows[row] = Rows[row].c_str();
  }
}

void TScreen::RegisterCursor(TCursor Index, const TCursorPicture& Picture) {
  FCursors[Index] = std::make_unique<Entry>(Picture);
  if (Index == FCursor && OnCursorChange) OnCursorChange(FCursor);
}

bool TScreen::HasCursor(TCursor Index) const {
  return FCursors.count(Index) != 0;
}

const TCursorPicture* TScreen::CursorPicture(TCursor Index) const {
  // The pointer lasts until the same number is registered again, which destroys the old entry.
  const auto it = FCursors.find(Index);
  return it == FCursors.end() ? nullptr : &it->second->Picture;
}

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  if (OnCursorChange) OnCursorChange(Value);
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

void ShowInfoMessage(const std::string& Text) {
  if (const TMessageBoxHandler& handler = MessageBoxHandler()) {
    handler(Text);
  } else if (qt::WindowSystemActive()) {
    qt::ShowInfoBox(Application().Title(), Text);
  } else {
    // No window to show it in: the text still reaches the person who started the program.
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fputc('\n', stderr);
  }
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler) {
  return std::exchange(MessageBoxHandler(), std::move(Handler));
}

}  // namespace platform
