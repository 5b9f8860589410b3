/*
 * Gives objects their class name at run time, copies values between persistent objects, and keeps
 * components linked to their owners and to each other. Assign on the target hands over to AssignTo
 * on the source, and the default path ends in an EConvertError. Components point at each other
 * without owning, so the destructor keeps a fixed order: the life token expires, owned components
 * die, linked components are told, and only then does the component leave its owner's list.
 */
#include "plotvane/platform/Classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

TObject::~TObject() = default;

std::string TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free releases it. If it fails, the mangled
  // name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Keep the class name alone: "zrb::TPlotvane" -> "TPlotvane".
  const auto colons = name.rfind("::");
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

void TPersistent::Assign(const TPersistent* Source) {
  // AssignError does not return, so a null Source never reaches the dereference below.
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  if (Dest == nullptr) throw EConvertError("Cannot assign a " + ClassName() + " to a nil");
  Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string source = Source ? Source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + source + " to a " + ClassName());
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner != nullptr) FOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Expires the watches first, so that code run by the steps below already sees this component as
  // dead.
  FLife.reset();
  DestroyComponents();
  // Whoever asked to hear of this component's end forgets it now.
  while (!FFreeNotifies.empty()) {
    // Popped before the calls: RemoveFreeNotification on the other side calls back here, finds no
    // entry and stops. The descendant parts of this object are gone by now, so a Notification
    // override may compare the pointer but not use it as the descendant.
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    other->RemoveFreeNotification(this);
    other->Notification(this, TOperation::opRemove);
  }
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
  // Components that someone else owns may outlive this one: they have no owner any more.
  for (TComponent* component : FComponents)
    component->FOwner = nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  FComponents.push_back(AComponent);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  const auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  for (TComponent* component : FComponents)
    if (component->Name() == AName) return component;
  return nullptr;
}

void TComponent::DestroyComponents() {
  // Take each one out of the lists before it dies: its destructor may still ask its owner about
  // the components that remain.
  while (!FOwned.empty()) {
    std::unique_ptr<TComponent> last = std::move(FOwned.back());
    FOwned.pop_back();
    RemoveComponent(last.get());
    last.reset();
  }
}

// Links both sides: A lists B, B lists A, and the call back into A finds B already listed, which
// ends the recursion.
void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
    return;
  FFreeNotifies.push_back(AComponent);
  AComponent->FreeNotification(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  const auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
  if (it == FFreeNotifies.end()) return;
  FFreeNotifies.erase(it);
  AComponent->RemoveFreeNotification(this);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::SetLoading(bool Value) {
  if (Value)
    FComponentState.Include(TComponentStateItem::csLoading);
  else
    FComponentState.Exclude(TComponentStateItem::csLoading);
}

void TComponent::SetDesigning(bool Value) {
  if (Value)
    FComponentState.Include(TComponentStateItem::csDesigning);
  else
    FComponentState.Exclude(TComponentStateItem::csDesigning);
}

void TComponent::Loaded() {
  SetLoading(false);
}

}  // namespace platform
