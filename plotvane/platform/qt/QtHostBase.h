// The common part of every control's Qt host: a widget that follows the control's placement,
// visibility, font, colour and cursor. Only files under platform/qt/ include this header.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "plotvane/platform/Controls.h"
#include "plotvane/platform/qt/QtText.h"

namespace platform::qt {

QColor ToQColor(TColor Color);
// The cursor the window system shows for a platform cursor number (crDefault: the arrow).
QCursor ToQCursor(TCursor Cursor);
// Shows Cursor over every window of the application (crDefault: each window its own).
void ShowGlobalCursor(TCursor Cursor);
TShiftState ShiftStateOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);

// Marks a widget as being painted by Qt while it lives. A handler run from the paint may destroy
// the control and its window; Qt still needs the widget when the paint returns, so a host whose
// widget is (or holds) one being painted lets it go only once the event loop runs again.
class QtPaintScope {
 public:
  explicit QtPaintScope(QWidget* Widget);
  ~QtPaintScope();
  QtPaintScope(const QtPaintScope&) = delete;
  QtPaintScope& operator=(const QtPaintScope&) = delete;
  // Whether Widget or one of its descendants is being painted now.
  static bool Painting(const QWidget* Widget);
};

class QtWidgetHost : public TControlHost {
 public:
  // Takes the widget; it lives as long as the host (or until its Qt parent deletes it).
  QtWidgetHost(TControl& Control, QWidget* Widget);
  ~QtWidgetHost() override;

  void Invalidate() override;
  void BoundsChanged() override;
  void VisibleChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  void CursorChanged() override;
  void HintChanged() override;
  void SetMouseCapture(bool Value) override;
  void ChildrenChanged() override;
  TPoint ClientOrigin() const override;

  QWidget* Widget() const { return FWidget.data(); }
  TControl& Control() const { return FControl; }

  // The widget of a parent host, for placing a child inside it.
  static QWidget* WidgetOf(TControlHost* Host);

 protected:
  // Fills the background with the control's colour (containers; off for the others).
  void SetFillsBackground(bool Value);
  // Applies everything the control holds now; the factories call it once the host exists.
  void ApplyAll();

 private:
  TControl& FControl;
  QPointer<QWidget> FWidget;
  QPointer<QObject> FFilter;
  bool FFillsBackground = false;
};

}  // namespace platform::qt
