// The object model of the platform: objects with a class name, assignable persistent objects,
// and components with a name, a non-owning owner and a loading state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace platform {

// Root of the object model; objects are not copyable (TPersistent::Assign copies values).
class PLOTVANE_EXPORT TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  // The class name without namespaces ("TFont", "TPlotvane"), as messages show it.
  std::string ClassName() const;
};

// A plain event: the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object whose values can be copied into another one of a suitable class.
class PLOTVANE_EXPORT TPersistent : public TObject {
 public:
  // Copies Source into this object. The default hands the work to Source->AssignTo(this), which
  // throws EConvertError when the pair is unsuitable (also for a null Source).
  virtual void Assign(const TPersistent* Source);
  // Copies this object into Dest. The default throws
  // EConvertError("Cannot assign a <this class> to a <Dest class>").
  virtual void AssignTo(TPersistent* Dest) const;

 protected:
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// Whether a component survived the application code it called. A handler may destroy the
// control whose event it handles; the code that raised the event watches the control before
// the call and returns at once afterwards if it is gone.
class TComponentWatch {
 public:
  bool Dead() const { return FToken.expired(); }

 private:
  friend class TComponent;
  explicit TComponentWatch(std::weak_ptr<const char> Token) : FToken(std::move(Token)) {}
  std::weak_ptr<const char> FToken;
};

// What happens to a component that another one is told about (Notification).
enum class TOperation { opInsert, opRemove };

// An object with a name and an owner, that takes part in loading a stored form.
class PLOTVANE_EXPORT TComponent : public TPersistent {
 public:
  // Owner is a back-pointer only: the component enters its owner's list of components, but
  // whoever creates it owns it through a smart pointer. A component made with Create<T>() is owned
  // by this component itself.
  explicit TComponent(TComponent* AOwner);
  // Destroys the owned components (DestroyComponents) first, tells the components that asked
  // for it (FreeNotification) and leaves the owner's list.
  ~TComponent() override;

  // Creates a T with this component as Owner (T(this, Args...)) and keeps it, owned, in creation
  // order.
  template <class T, class... Args>
  T* Create(Args&&... args) {
    auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
    T* raw = component.get();
    FOwned.push_back(std::move(component));
    return raw;
  }
  // Every component whose Owner this is, in creation order, whoever owns it in memory. The list
  // does not own them: each one leaves it when it is destroyed.
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(Index); }
  // The component of the list with this name (names compare exactly), or null.
  TComponent* FindComponent(const std::string& AName) const;
  // Destroys the components made with Create, the last created first, so that a component never
  // outlives one it was created before. A destructor that needs its own members while they go
  // calls this at its start.
  void DestroyComponents();

  // The owner given at construction (not owned by it; may be null) and the component's name.
  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& Value) { FName = Value; }

  // Asks to be told (Notification with opRemove) when AComponent is destroyed, and tells
  // AComponent the same about this one; a component that keeps a pointer to another one it does
  // not own uses it to forget the pointer in time.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // The component's state; IsLoading while stored values are applied, IsDesigning under a designer.
  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(TComponentStateItem::csLoading); }
  bool IsDesigning() const { return FComponentState.Contains(TComponentStateItem::csDesigning); }

  // The stored-form reader sets the loading state before it applies stored values and calls
  // Loaded afterwards; the designer sets the design state.
  void SetLoading(bool Value);
  void SetDesigning(bool Value);

  // Runs once the stored values have been applied; clears the loading state.
  virtual void Loaded();

  // Reports the component dead from the start of its destruction on.
  TComponentWatch LifeWatch() const { return TComponentWatch(FLife); }

 protected:
  // AComponent is going away (opRemove); a descendant forgets what it kept of it and calls the
  // inherited handling.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 private:
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::string FName;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;
  std::vector<std::unique_ptr<TComponent>> FOwned;
  std::vector<TComponent*> FFreeNotifies;
  std::shared_ptr<const char> FLife = std::make_shared<const char>('\0');
};

}  // namespace platform
