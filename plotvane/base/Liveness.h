// Whether an object survived the application code it called. Programs close windows from inside
// events, so a handler may destroy the chart or scale that raised the event; the raising code
// watches its object before the call and returns at once afterwards if it is gone.
#pragma once

#include <memory>

#include "plotvane/platform/Export.h"

namespace zrb {

class PLOTVANE_EXPORT TLiveness {
 public:
  // A watch outlives the object and tells whether the object is still there.
  class TWatch {
   public:
    bool Dead() const { return FToken.expired(); }

   private:
    friend class TLiveness;
    explicit TWatch(std::weak_ptr<const char> Token) : FToken(std::move(Token)) {}
    std::weak_ptr<const char> FToken;
  };

  TLiveness() = default;
  // Every object has its own life: a copy never shares the original's.
  TLiveness(const TLiveness&) : TLiveness() {}
  TLiveness& operator=(const TLiveness&) { return *this; }

  TWatch Watch() const { return TWatch(FToken); }
  // Run first in the owner's destructor, so that watches report the object dead while the rest
  // of it is being taken apart.
  void End() { FToken.reset(); }

 private:
  std::shared_ptr<const char> FToken = std::make_shared<const char>('\0');
};

// Runs paint passes so that a repaint asked for while one runs (by an event handler that changes
// a property) never nests: it is remembered and runs once, after the pass. What is asked for
// during that follow-up pass is dropped, so a handler that changes a property at every paint
// cannot make painting go on for ever.
class PLOTVANE_EXPORT TRepaintGate {
 public:
  bool Running() const { return FRunning; }

  // Runs Pass, then the follow-up pass if one was asked for. Owner is the object that paints;
  // when a handler destroys it, the gate returns without touching anything.
  template <class TPass>
  void Run(const TLiveness& Owner, TPass&& Pass) {
    if (FRunning) {
      FPending = true;
      return;
    }
    const TLiveness::TWatch alive = Owner.Watch();
    for (int pass = 0; pass < 2; ++pass) {
      FRunning = true;
      FPending = false;
      try {
        Pass();
      } catch (...) {
        if (!alive.Dead()) FRunning = FPending = false;
        throw;
      }
      if (alive.Dead()) return;
      FRunning = false;
      if (!FPending) return;
    }
    FPending = false;
  }

 private:
  bool FRunning = false;
  bool FPending = false;
};

}  // namespace zrb
