/*
 * Gives objects a readable class name, copies one object into another through a two-sided Assign,
 * and lets components own others. Assign hands the work to the source's AssignTo, whose base
 * version sends a refusal back through the target's AssignError, so a pair that neither side
 * handles ends in EConvertError. A component's children live in FComponents and die with it.
 */
#include "plotvane/platform/Classes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

TObject::~TObject() = default;

std::string TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, so free has to release it; if it fails, the mangled
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Keep the class name alone: "zrb::TPlotvane" -> "TPlotvane".
  const auto colons = name.rfind("::");
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

void TPersistent::Assign(const TPersistent* Source) {
  // AssignError throws for a null source, which keeps the next line from using the pointer.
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

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {}

TComponent::~TComponent() {
  DestroyComponents();
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  for (const auto& component : FComponents)
    if (component->Name() == AName) return component.get();
  return nullptr;
}

// Works from the back, so the components die in reverse order of the list.
void TComponent::DestroyComponents() {
  // Take each one out of the list before it dies: its destructor may still ask its owner about
  // the components that remain.
  while (!FComponents.empty()) {
    std::unique_ptr<TComponent> last = std::move(FComponents.back());
    FComponents.pop_back();
    last.reset();
  }
}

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
