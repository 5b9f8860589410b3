// The window of a form: a top-level Qt window whose client area is the form's client area.
#include <QCloseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <algorithm>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/qt/QtHostBase.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform::qt {

namespace {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(TForm& Form) : QWidget(nullptr), FForm(&Form) {}
  void Detach() { FForm = nullptr; }

 protected:
  void closeEvent(QCloseEvent* Event) override {
    // The form decides: closing hides it (and ends the program for the main form).
    Event->ignore();
    if (FForm != nullptr) DeliverEvent([this] { FForm->Close(); });
  }
  void resizeEvent(QResizeEvent* Event) override {
    if (FForm == nullptr) return;
    const QSize size = Event->size();
    if (size.width() == FForm->ClientWidth() && size.height() == FForm->ClientHeight()) return;
    DeliverEvent([&] {
      FForm->SetBounds(FForm->Left(), FForm->Top(), size.width() + FormFrameWidth,
                       size.height() + FormFrameHeight);
      // Constraints or OnCanResize may have kept another size: the window takes that one.
      if (FForm != nullptr && FForm->Host() != nullptr &&
          (FForm->ClientWidth() != size.width() || FForm->ClientHeight() != size.height()))
        FForm->Host()->BoundsChanged();
    });
  }
  void moveEvent(QMoveEvent*) override {
    if (FForm == nullptr) return;
    const QPoint place = pos();
    if (place.x() == FForm->Left() && place.y() == FForm->Top()) return;
    DeliverEvent([&] { FForm->SetBounds(place.x(), place.y(), FForm->Width(), FForm->Height()); });
  }

 private:
  TForm* FForm;
};

class QtFormHost : public QtWidgetHost {
 public:
  explicit QtFormHost(TForm& Form) : QtWidgetHost(Form, new FormWidget(Form)), FForm(Form) {
    SetFillsBackground(true);
    ApplyAll();
  }
  ~QtFormHost() override {
    if (auto* widget = static_cast<FormWidget*>(Widget())) widget->Detach();
  }

  void BoundsChanged() override {
    QWidget* widget = Widget();
    if (widget == nullptr) return;
    // Qt places a window by its frame, as the form's Left and Top do; the size is the client's.
    if (widget->pos() != QPoint(FForm.Left(), FForm.Top())) widget->move(FForm.Left(), FForm.Top());
    const QSize client(FForm.ClientWidth(), FForm.ClientHeight());
    if (widget->size() != client) widget->resize(client);
  }
  void ContentChanged() override {
    if (QWidget* widget = Widget()) widget->setWindowTitle(QString::fromStdString(FForm.Caption()));
  }
  void ConstraintsChanged() override {
    QWidget* widget = Widget();
    if (widget == nullptr) return;
    // The limits are the frame's; the window system's are the client area's.
    const TSizeConstraints& limits = *FForm.Constraints();
    auto client = [](int Limit, int Frame, int None) {
      return Limit > 0 ? std::max(Limit - Frame, 0) : None;
    };
    widget->setMinimumSize(client(limits.MinWidth(), FormFrameWidth, 0),
                           client(limits.MinHeight(), FormFrameHeight, 0));
    widget->setMaximumSize(client(limits.MaxWidth(), FormFrameWidth, QWIDGETSIZE_MAX),
                           client(limits.MaxHeight(), FormFrameHeight, QWIDGETSIZE_MAX));
  }

 private:
  TForm& FForm;
};

}  // namespace

std::unique_ptr<TControlHost> CreateFormHost(TForm& Form) {
  return std::make_unique<QtFormHost>(Form);
}

}  // namespace platform::qt
