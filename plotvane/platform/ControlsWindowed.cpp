// Windowed controls: children, alignment, window creation, and the self-drawn control's surface.
#include <algorithm>

#include "plotvane/platform/Controls.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  DestroyWnd();
  for (TControl* child : FControls)
    child->FParent = nullptr;
  FControls.clear();
}

void TWinControl::InsertControl(TControl* Control) {
  if (Control == nullptr || Control->FParent == this) return;
  if (Control->FParent != nullptr) Control->FParent->RemoveControl(Control);
  if (auto* win = dynamic_cast<TWinControl*>(Control); win != nullptr && win->FTabOrder < 0) {
    win->FTabOrder =
        static_cast<int>(std::count_if(FControls.begin(), FControls.end(), [](auto* c) {
          return dynamic_cast<TWinControl*>(c) != nullptr;
        }));
  }
  FControls.push_back(Control);
  Control->FParent = this;
  Control->TakeParentFont();
  Control->TakeParentShowHint();
  Control->UpdateAnchorRules();
  if (Control->Align() != TAlign::alNone) AlignControls();
  if (auto* win = dynamic_cast<TWinControl*>(Control); win != nullptr && FHandleAllocated) {
    win->HandleNeeded();
    if (Host() != nullptr) Host()->ChildrenChanged();
  }
}

void TWinControl::RemoveControl(TControl* Control) {
  const auto it = std::find(FControls.begin(), FControls.end(), Control);
  if (it == FControls.end()) return;
  FControls.erase(it);
  Control->FParent = nullptr;
  if (auto* win = dynamic_cast<TWinControl*>(Control)) win->DestroyWnd();
  if (Control->Align() != TAlign::alNone) AlignControls();
}

void TWinControl::AlignControls() {
  if (FAligning || IsLoading()) return;
  // A child's resize handler may destroy this control or another child: a child that left the
  // list is skipped, and a destroyed parent stops the layout.
  const TComponentWatch alive = LifeWatch();
  const auto present = [this](TControl* Child) {
    return std::find(FControls.begin(), FControls.end(), Child) != FControls.end();
  };
  FAligning = true;
  TRect rest = AlignRect();
  auto placeAll = [&](TAlign align) {
    std::vector<TControl*> group;
    for (TControl* c : FControls)
      if (c->Align() == align && c->Visible()) group.push_back(c);
    // Controls of one side keep the order of their places, so that a top-aligned control stays
    // above another one placed lower.
    std::stable_sort(group.begin(), group.end(), [align](TControl* a, TControl* b) {
      switch (align) {
        case TAlign::alTop:
          return a->Top() < b->Top();
        case TAlign::alBottom:
          return a->Top() + a->Height() > b->Top() + b->Height();
        case TAlign::alLeft:
          return a->Left() < b->Left();
        case TAlign::alRight:
          return a->Left() + a->Width() > b->Left() + b->Width();
        default:
          return false;
      }
    });
    for (TControl* c : group) {
      if (!present(c)) continue;
      TRect r = rest;
      switch (align) {
        case TAlign::alTop:
          r.Bottom = std::min(rest.Bottom, rest.Top + c->Height());
          rest.Top = r.Bottom;
          break;
        case TAlign::alBottom:
          r.Top = std::max(rest.Top, rest.Bottom - c->Height());
          rest.Bottom = r.Top;
          break;
        case TAlign::alLeft:
          r.Right = std::min(rest.Right, rest.Left + c->Width());
          rest.Left = r.Right;
          break;
        case TAlign::alRight:
          r.Left = std::max(rest.Left, rest.Right - c->Width());
          rest.Right = r.Left;
          break;
        default:
          break;
      }
      c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
      if (alive.Dead()) return false;
    }
    return true;
  };
  for (TAlign align :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
    if (!placeAll(align)) return;
  // Controls that are not aligned follow their anchors.
  const std::vector<TControl*> children = FControls;
  for (TControl* c : children) {
    if (!present(c)) continue;
    c->AnchorTo(ClientWidth(), ClientHeight());
    if (alive.Dead()) return;
  }
  FAligning = false;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  AlignControls();
}

void TWinControl::SizeChanged() {
  const TComponentWatch alive = LifeWatch();
  AlignControls();
  if (!alive.Dead()) TControl::SizeChanged();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* child : FControls)
    child->TakeParentFont();
}

void TWinControl::HandleNeeded() {
  if (!FHandleAllocated) CreateWnd();
  // Children may come and go while windows are created: walk a copy.
  const std::vector<TControl*> children = FControls;
  for (TControl* child : children)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->HandleNeeded();
  if (Host() != nullptr) Host()->ChildrenChanged();
}

void TWinControl::CreateWnd() {
  if (FHandleAllocated) return;
  TControlHost* parentHost = Parent() != nullptr ? Parent()->Host() : nullptr;
  if ((parentHost != nullptr || IsTopLevel()) && qt::WindowSystemActive()) {
    FOwnHost = CreateHost(parentHost);
    SetHost(FOwnHost.get());
  }
  FHandleAllocated = true;
}

void TWinControl::DestroyWnd() {
  for (TControl* child : FControls)
    if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyWnd();
  if (FOwnHost != nullptr && Host() == FOwnHost.get()) SetHost(nullptr);
  FOwnHost.reset();
  FHandleAllocated = false;
}

std::unique_ptr<TControlHost> TWinControl::CreateHost(TControlHost* ParentHost) {
  return qt::CreateContainerHost(*this, ParentHost);
}

namespace {

// Every self-drawn control alive, so that changed surfaces can be found after an event. Never
// destroyed: controls that outlive main (forms of the static application object) still leave it.
std::vector<TCustomControl*>& SelfDrawnControls() {
  static auto* controls = new std::vector<TCustomControl*>;
  return *controls;
}

}  // namespace

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  SelfDrawnControls().push_back(this);
}

TCustomControl::~TCustomControl() {
  auto& all = SelfDrawnControls();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // The window shows this control's surface: it goes before the surface does.
  DestroyWnd();
}

void PresentChangedSurfaces() {
  // Showing a surface may run a pending Paint, which may create or destroy controls: walk a copy
  // and skip the ones that are gone.
  const std::vector<TCustomControl*> snapshot = SelfDrawnControls();
  for (TCustomControl* control : snapshot) {
    const auto& all = SelfDrawnControls();
    if (std::find(all.begin(), all.end(), control) != all.end()) control->PresentChanges();
  }
}

void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FSurfaceInUse && !PlacementDetached())
    FSurface.SetSize(std::max(AWidth, 0), std::max(AHeight, 0));
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

TBitmap& TCustomControl::EnsureSurface() {
  FSurfaceInUse = true;
  if (!PlacementDetached() && (FSurface.Width() != Width() || FSurface.Height() != Height()))
    FSurface.SetSize(Width(), Height());
  return FSurface;
}

void TCustomControl::Invalidate() {
  if (Host() != nullptr) Host()->Invalidate();
}

void TCustomControl::PresentChanges() {
  if (Host() == nullptr || FSurface.Generation() == FPresentedGeneration) return;
  FPresentedGeneration = FSurface.Generation();
  Host()->Present();
}

std::unique_ptr<TControlHost> TCustomControl::CreateHost(TControlHost* ParentHost) {
  return qt::CreateCustomControlHost(*this, ParentHost);
}

}  // namespace platform
