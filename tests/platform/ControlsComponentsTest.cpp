// Components and forms: ownership and destruction order, the loading sequence of a stored
// description, alignment, and the assignment error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/StdCtrls.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// A control that writes its life and its loading into a shared log.
class TProbe : public TCustomControl {
 public:
  TProbe(TComponent* AOwner, Log* ALog) : TCustomControl(AOwner), FLog(ALog) {}
  ~TProbe() override {
    // The parent must still be whole while a child goes.
    FLog->push_back("destroy " + Name() + (Parent() ? " in " + Parent()->Name() : ""));
  }
  void Loaded() override {
    // Written before the inherited call, so the entry shows the loading state in which Loaded was
    // entered.
    FLog->push_back("loaded " + Name() + (IsLoading() ? " (loading)" : ""));
    TCustomControl::Loaded();
  }

 private:
  Log* FLog;
};

class TProbeForm : public TForm {
 public:
  TProbeForm(Log* ALog) : TForm(nullptr), FLog(ALog) { SetName("Form"); }
  void Loaded() override {
    FLog->push_back("loaded Form");
    TForm::Loaded();
  }

 private:
  Log* FLog;
};

}  // namespace

TEST(Components, FormDestroysWhatItOwnsLastCreatedFirstWhileParentsStillStand) {
  // Declared outside the block because the destructors of the form's components still write to it.
  Log log;
  {
    TProbeForm form(&log);
    // A null first argument makes the form itself the parent, as "destroy Last in Form" shows; the
    // form is the owner in either case, also of Inner, whose parent is Outer.
    auto* outer = form.Create<TProbe>(nullptr, &log);
    outer->SetName("Outer");
    auto* inner = form.Create<TProbe>(outer, &log);
    inner->SetName("Inner");
    auto* last = form.Create<TProbe>(nullptr, &log);
    last->SetName("Last");
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(inner->Owner(), &form);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(form.FindComponent("Inner"), inner);
    // Names are compared with regard to case.
    EXPECT_EQ(form.FindComponent("inner"), nullptr);
  }
  // Creation order was Outer, Inner, Last. Going backwards destroys Inner before Outer, so the
  // destructor of Inner can still read its parent's name.
  EXPECT_EQ(log, (Log{"destroy Last in Form", "destroy Inner in Outer", "destroy Outer in Form"}));
}

TEST(Components, OwnerListsWhatNamesItAsOwnerWithoutOwningIt) {
  Log log;
  auto owner = std::make_unique<TProbeForm>(&log);
  // Held by somebody else, as a chart holds its scales.
  auto held = std::make_unique<TProbe>(owner.get(), &log);
  held->SetName("PV_FScale_X_1");
  auto* made = owner->Create<TProbe>(nullptr, &log);
  made->SetName("Made");
  auto second = std::make_unique<TProbe>(owner.get(), &log);
  second->SetName("PV_FScale_Y_1");
  ASSERT_EQ(owner->ComponentCount(), 3);
  // The list follows the order of construction and mixes both kinds.
  EXPECT_EQ(owner->Components(0), held.get());
  EXPECT_EQ(owner->Components(1), made);
  EXPECT_EQ(owner->Components(2), second.get());
  EXPECT_EQ(owner->FindComponent("PV_FScale_Y_1"), second.get());

  // Destroyed by its holder: it leaves the list and nothing else goes with it.
  held.reset();
  EXPECT_EQ(log, (Log{"destroy PV_FScale_X_1"}));
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent("PV_FScale_X_1"), nullptr);

  // The owner goes first: it destroys only what it made, and the other one forgets it.
  owner.reset();
  // The log gains Made alone. The component in second lives on with a null owner, so its own
  // destructor later has no dead form to reach.
  EXPECT_EQ(log, (Log{"destroy PV_FScale_X_1", "destroy Made in Form"}));
  EXPECT_EQ(second->Owner(), nullptr);
}

namespace {
// Keeps a pointer to a component it does not own, and forgets it when that one goes.
class TWatcher : public TComponent {
 public:
  using TComponent::TComponent;
  void Watch(TComponent* Value) {
    // Null ends the watching without a new registration. An earlier component may still send its
    // notice, which Notification then ignores because it no longer matches FWatched.
    FWatched = Value;
    if (Value != nullptr) Value->FreeNotification(this);
  }
  TComponent* FWatched = nullptr;
  int FRemoved = 0;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Both conditions are needed, since a notice may concern another component or another
    // operation than a removal.
    if (Operation == TOperation::opRemove && AComponent == FWatched) {
      FWatched = nullptr;
      ++FRemoved;
    }
  }
};
}  // namespace

TEST(Components, FreeNotificationTellsEitherSideOfTheOthersEnd) {
  auto watched = std::make_unique<TComponent>(nullptr);
  {
    TWatcher watcher(nullptr);
    watcher.Watch(watched.get());
    // Watching twice must still count one removal: the first notice clears FWatched, so a repeated
    // one would not match.
    watcher.Watch(watched.get());
    watched.reset();
    EXPECT_EQ(watcher.FWatched, nullptr);
    EXPECT_EQ(watcher.FRemoved, 1);
    watched = std::make_unique<TComponent>(nullptr);
    // Watched anew so that this time the watcher dies first, at the end of the block.
    watcher.Watch(watched.get());
  }
  // The watcher went first: the watched one no longer knows it, so its end tells nobody.
  watched.reset();
}

TEST(Components, ParentAndChildForgetEachOtherWhicheverGoesFirst) {
  Log log;
  auto parent = std::make_unique<TPanel>(nullptr);
  auto early = std::make_unique<TProbe>(nullptr, &log);
  auto late = std::make_unique<TProbe>(nullptr, &log);
  early->SetParent(parent.get());
  late->SetParent(parent.get());
  // The child goes first and leaves the parent's list; below, the parent goes first and late
  // survives with a null parent, as a parent does not own its children.
  early.reset();
  ASSERT_EQ(parent->ControlCount(), 1);
  EXPECT_EQ(parent->Controls()[0], late.get());
  parent.reset();
  EXPECT_EQ(late->Parent(), nullptr);
}

TEST(Components, StoredDescriptionIsAppliedWhileLoadingThenLoadedRunsInCreationOrder) {
  Log log;
  TProbeForm form(&log);
  auto* first = form.Create<TProbe>(nullptr, &log);
  first->SetName("First");
  auto* box = form.Create<TCheckBox>();
  auto* group = form.Create<TRadioGroup>();
  auto* second = form.Create<TProbe>(nullptr, &log);
  second->SetName("Second");
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  group->OnClick = [&](TObject*) { ++clicks; };

  form.ReadState([&] {
    for (TComponent* c : {static_cast<TComponent*>(&form), static_cast<TComponent*>(first),
                          static_cast<TComponent*>(box), static_cast<TComponent*>(second)})
      EXPECT_TRUE(c->IsLoading());
    box->SetChecked(true);
    // Stored before its items: kept as given until Loaded.
    group->SetItemIndex(1);
    // No items exist yet, so an index held to the item count would be lost here. Once the two
    // items arrive, 1 is valid and means "Zoom".
    EXPECT_EQ(group->ItemIndex(), 1);
    group->SetItems({"Pan", "Zoom"});
  });

  // The form comes first, then the probes as they were created. The check box and the radio group
  // write no log and so do not appear.
  EXPECT_EQ(log, (Log{"loaded Form", "loaded First (loading)", "loaded Second (loading)"}));
  EXPECT_FALSE(first->IsLoading());
  EXPECT_FALSE(form.IsLoading());
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(clicks, 0) << "stored values raise no OnClick";

  box->SetChecked(false);
  // SetChecked(false) is the first click and this change from 1 to 0 the second; setting 0 again
  // changes nothing and raises none.
  group->SetItemIndex(0);
  group->SetItemIndex(0);
  EXPECT_EQ(clicks, 2) << "a change after loading raises OnClick once";
  // With two items the highest index is 1, so 7 is cut to 1.
  group->SetItemIndex(7);
  EXPECT_EQ(group->ItemIndex(), 1) << "outside loading the index stays within the items";
}

TEST(Components, FailingDescriptionEndsLoadingWithoutLoaded) {
  Log log;
  TProbeForm form(&log);
  auto* probe = form.Create<TProbe>(nullptr, &log);
  // The exception must pass out of ReadState to the caller, yet the loading state is cleared on
  // the way; the empty log shows that no Loaded ran.
  EXPECT_THROW(form.ReadState([] { throw EPlatformError("bad value"); }), EPlatformError);
  EXPECT_FALSE(form.IsLoading());
  EXPECT_FALSE(probe->IsLoading());
  EXPECT_TRUE(log.empty());
}

TEST(Components, AlignedChildrenShareTheClientAreaAndFollowItsSize) {
  TForm form(nullptr);
  auto* chart = form.Create<TCustomControl>();
  auto* panel = form.Create<TPanel>();
  form.ReadState([&] {
    form.SetBounds(413, 220, 773, 730);
    chart->SetBounds(0, 121, 765, 581);
    chart->SetAlign(TAlign::alClient);
    panel->SetBounds(0, 0, 765, 121);
    panel->SetAlign(TAlign::alTop);
    // Nothing moves while the description is applied.
    EXPECT_EQ(chart->BoundsRect(), Rect(0, 121, 765, 702));
  });
  // The frame takes 8 pixels of the width and 28 of the height: 773 - 8 = 765 and 730 - 28 = 702.
  // The panel keeps its 121 rows on top, which leaves 581 for the chart.
  EXPECT_EQ(form.ClientWidth(), 765);
  EXPECT_EQ(form.ClientHeight(), 702);
  EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 765, 121));
  EXPECT_EQ(chart->BoundsRect(), Rect(0, 121, 765, 702));
  EXPECT_EQ(chart->Surface().Width(), 765);
  EXPECT_EQ(chart->Surface().Height(), 581);

  // The same frame leaves 500 x 301. The panel takes the new width but keeps its height, and the
  // chart gets rows 121 to 301; its surface is resized with it.
  form.SetBounds(0, 0, 508, 329);
  EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 500, 121));
  EXPECT_EQ(chart->BoundsRect(), Rect(0, 121, 500, 301));
  EXPECT_EQ(chart->Surface().Width(), 500);

  // Moving an aligned control by hand puts it back; a hidden panel gives its room away.
  chart->SetBounds(5, 5, 10, 10);
  EXPECT_EQ(chart->BoundsRect(), Rect(0, 121, 500, 301));
  panel->Hide();
  EXPECT_EQ(chart->BoundsRect(), Rect(0, 0, 500, 301));
}

namespace {
// Two unrelated classes without an assignment of their own, so that Assign has to fail and name
// the actual classes of both objects.
class TColorA : public TPersistent {};
class TColorB : public TPersistent {};
}  // namespace

TEST(Components, AssignBetweenUnsuitableClassesNamesBothClasses) {
  TColorA a;
  TColorB b;
  TForm form(nullptr);
  struct Case {
    TPersistent* Dest;
    const TPersistent* Source;
    const char* Message;
  } cases[] = {
      {&a, &b, "Cannot assign a TColorB to a TColorA"},
      {&b, &a, "Cannot assign a TColorA to a TColorB"},
      {&form, &a, "Cannot assign a TColorA to a TForm"},
      {&a, nullptr, "Cannot assign a nil to a TColorA"},
  };
  for (const Case& c : cases) {
    try {
      c.Dest->Assign(c.Source);
      // Reached only when Assign returns without throwing. It records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}
