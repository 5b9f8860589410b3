// Dragging controls onto each other: the drag follows the mouse, asks the control under it
// whether it accepts, shows that with the cursor, and ends with the drop on an accepting target.
#include <cstdlib>
#include <vector>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/Screen.h"

namespace platform {

namespace {

struct TDragSession {
  bool Active = false;
  // Past the threshold: the mouse belongs to the drag.
  bool Started = false;
  TControl* Source = nullptr;
  // What targets see as Source: OnStartDrag's object, else the source control.
  TObject* SourceObject = nullptr;
  TPoint Start;
  int Threshold = DefaultDragThreshold;
  TControl* Target = nullptr;
  bool Accepted = false;
  TPoint TargetPos;
  TCursor SavedCursor = crDefault;
};

TDragSession drag;
// The last place the mouse was seen (screen coordinates), where a drag begun from code starts.
TPoint lastMouse;

TControl* Hit(TControl* Control, TPoint At) {
  if (!Control->Visible()) return nullptr;
  const TPoint origin = Control->ClientToScreen(TPoint{});
  if (At.X < origin.X || At.Y < origin.Y || At.X >= origin.X + Control->ClientWidth() ||
      At.Y >= origin.Y + Control->ClientHeight())
    return nullptr;
  if (auto* win = dynamic_cast<TWinControl*>(Control)) {
    const std::vector<TControl*>& children = win->Controls();
    // Later children lie on top of earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (TControl* found = Hit(*it, At)) return found;
  }
  return Control;
}

TPoint ClientOf(TControl* Control, TPoint At) {
  return Control->ScreenToClient(At);
}

void AskTarget(TControl* Target, TPoint At, TDragState State, bool& Accept) {
  const TPoint at = ClientOf(Target, At);
  Target->DragOver(drag.SourceObject, at.X, at.Y, State, Accept);
}

// The mouse is at At (screen coordinates) while dragging: leave the old target, enter or move over
// the new one.
void MoveDrag(TPoint At) {
  TControl* target = FindDragTarget(At);
  if (target != drag.Target) {
    if (TControl* old = drag.Target) {
      drag.Target = nullptr;
      drag.Accepted = false;
      bool ignored = false;
      AskTarget(old, At, TDragState::dsDragLeave, ignored);
      if (!drag.Active) return;
    }
    drag.Target = target;
    if (target != nullptr) {
      bool accept = false;
      AskTarget(target, At, TDragState::dsDragEnter, accept);
      if (!drag.Active) return;
      drag.Accepted = accept;
    }
  } else if (target != nullptr) {
    bool accept = false;
    AskTarget(target, At, TDragState::dsDragMove, accept);
    if (!drag.Active) return;
    drag.Accepted = accept;
  }
  if (drag.Target != nullptr) drag.TargetPos = ClientOf(drag.Target, At);
  Screen().SetCursor(drag.Accepted ? drag.Source->DragCursor() : crNoDrop);
}

void StartDragging(TPoint At) {
  drag.Started = true;
  drag.SavedCursor = Screen().Cursor();
  if (drag.Source->Host() != nullptr) drag.Source->Host()->SetMouseCapture(true);
  MoveDrag(At);
}

// Ends the session; the events come after it is over, so a handler may begin another drag.
void FinishDrag(bool Drop) {
  const TDragSession ended = drag;
  drag = TDragSession{};
  if (ended.Started) {
    Screen().SetCursor(ended.SavedCursor);
    if (ended.Source->Host() != nullptr) ended.Source->Host()->SetMouseCapture(false);
  }
  const bool dropped = Drop && ended.Started && ended.Target != nullptr && ended.Accepted;
  // The target's handler may destroy the source (or the target itself); the source hears of the
  // end only while it exists, and of a target only while that exists.
  const TComponentWatch source = ended.Source->LifeWatch();
  if (dropped) {
    const TComponentWatch target = ended.Target->LifeWatch();
    ended.Target->DragDrop(ended.SourceObject, ended.TargetPos.X, ended.TargetPos.Y);
    if (source.Dead()) return;
    if (target.Dead())
      ended.Source->DoEndDrag(nullptr, 0, 0);
    else
      ended.Source->DoEndDrag(ended.Target, ended.TargetPos.X, ended.TargetPos.Y);
    return;
  }
  if (ended.Started && ended.Target != nullptr) {
    bool ignored = false;
    ended.Target->DragOver(ended.SourceObject, ended.TargetPos.X, ended.TargetPos.Y,
                           TDragState::dsDragLeave, ignored);
  }
  if (!source.Dead()) ended.Source->DoEndDrag(nullptr, 0, 0);
}

}  // namespace

TControl* FindDragTarget(TPoint At) {
  std::vector<TControl*> roots;
  if (drag.Source != nullptr) {
    TControl* root = drag.Source;
    while (root->Parent() != nullptr)
      root = root->Parent();
    roots.push_back(root);
  }
  for (int i = Application().ComponentCount() - 1; i >= 0; --i)
    if (auto* form = dynamic_cast<TForm*>(Application().Components(i)))
      if (roots.empty() || roots.front() != form) roots.push_back(form);
  for (TControl* root : roots)
    if (TControl* found = Hit(root, At)) return found;
  return nullptr;
}

bool CancelDrag() {
  if (!drag.Active) return false;
  FinishDrag(false);
  return true;
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
  if (drag.Active || FDragKind != TDragKind::dkDrag) return;
  drag = TDragSession{};
  drag.Active = true;
  drag.Source = this;
  drag.Start = lastMouse;
  drag.Threshold = Threshold < 0 ? DefaultDragThreshold : Threshold;
  TDragObject* object = nullptr;
  DoStartDrag(object);
  // The handler may have ended the drag already.
  if (!drag.Active || drag.Source != this) return;
  drag.SourceObject = object != nullptr ? static_cast<TObject*>(object) : this;
  if (Immediate) StartDragging(drag.Start);
}

void TControl::EndDrag(bool Drop) {
  if (Dragging()) FinishDrag(Drop);
}

bool TControl::Dragging() const {
  return drag.Active && drag.Source == this;
}

void TControl::LeaveDrag() {
  if (!drag.Active) return;
  if (drag.Source == this) {
    if (drag.Started) Screen().SetCursor(drag.SavedCursor);
    drag = TDragSession{};
  } else if (drag.Target == this) {
    drag.Target = nullptr;
    drag.Accepted = false;
  }
}

bool TControl::DragTakesPress(TPoint At, TMouseButton Button) {
  lastMouse = At;
  // While dragging, a press changes nothing: the release drops.
  if (drag.Active && drag.Started) return true;
  if (Button != TMouseButton::mbLeft || FDragMode != TDragMode::dmAutomatic ||
      FDragKind != TDragKind::dkDrag)
    return false;
  BeginDrag(true);
  return true;
}

bool TControl::DragTakesMove(TPoint At) {
  lastMouse = At;
  if (!Dragging()) return false;
  if (!drag.Started) {
    if (std::abs(At.X - drag.Start.X) < drag.Threshold &&
        std::abs(At.Y - drag.Start.Y) < drag.Threshold)
      return false;
    StartDragging(At);
    return true;
  }
  MoveDrag(At);
  return true;
}

bool TControl::DragTakesRelease(TPoint At) {
  lastMouse = At;
  if (!Dragging()) return false;
  if (!drag.Started) {
    // Released before the drag started: it was a click after all.
    FinishDrag(false);
    return false;
  }
  MoveDrag(At);
  if (drag.Active) FinishDrag(true);
  return true;
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Only a control that listens for drags can take one.
  Accept = static_cast<bool>(OnDragOver);
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

}  // namespace platform
