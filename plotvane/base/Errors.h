// Exceptions of the chart library.
#pragma once

#include <stdexcept>
#include <string>

#include "plotvane/platform/Export.h"

namespace zrb {

// Root of the library's exceptions.
class PLOTVANE_EXPORT EZRBError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by the chart control when an operation cannot go on (a logarithmic axis with a
// non-positive end, a join that is not allowed).
class PLOTVANE_EXPORT EZRBPlotvaneError : public EZRBError {
 public:
  using EZRBError::EZRBError;
};

}  // namespace zrb
