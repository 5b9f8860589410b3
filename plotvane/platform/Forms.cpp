#include "plotvane/platform/Forms.h"

#include "plotvane/platform/Application.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  InitVisible(false);
}

TForm::~TForm() {
  // The controls' windows sit inside the form's window: they go first.
  DestroyComponents();
  DestroyWnd();
}

void TForm::SetVisible(bool Value) {
  if (Value == Visible()) return;
  if (Value) {
    HandleNeeded();
    DeliverEvent([this] { DoShow(); });
  }
  TWinControl::SetVisible(Value);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::Close() {
  Hide();
  if (Application().MainForm() == this) Application().Terminate();
}

void TForm::ReadState(const std::function<void()>& Apply) {
  auto setLoading = [this](bool loading) {
    SetLoading(loading);
    for (int i = 0; i < ComponentCount(); ++i)
      Components(i)->SetLoading(loading);
  };
  setLoading(true);
  try {
    Apply();
  } catch (...) {
    setLoading(false);
    throw;
  }
  Loaded();
  // A Loaded handler may create further components; those were not loaded and are left alone.
  const int count = ComponentCount();
  for (int i = 0; i < count; ++i)
    Components(i)->Loaded();
}

std::unique_ptr<TControlHost> TForm::CreateHost(TControlHost*) {
  return qt::CreateFormHost(*this);
}

}  // namespace platform
