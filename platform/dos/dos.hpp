#pragma once
// DOS file services over host folders mapped as drive letters.
#include "platform/environment.hpp"

namespace platform::dos {

class Dos {
 public:
  explicit Dos(const Environment& environment);
};

}  // namespace platform::dos
