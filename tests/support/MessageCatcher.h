// The texts of the information box collected while a scope lives, instead of a dialog that
// would wait for a click.
#pragma once

#include <string>
#include <vector>

#include "plotvane/platform/Screen.h"

namespace testsupport {

class TMessageCatcher {
 public:
  TMessageCatcher() {
    FPrevious =
        platform::SetMessageBoxHandler([this](const std::string& Text) { Shown.push_back(Text); });
  }
  ~TMessageCatcher() { platform::SetMessageBoxHandler(FPrevious); }
  TMessageCatcher(const TMessageCatcher&) = delete;
  TMessageCatcher& operator=(const TMessageCatcher&) = delete;

  std::vector<std::string> Shown;

 private:
  platform::TMessageBoxHandler FPrevious;
};

}  // namespace testsupport
