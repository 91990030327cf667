#include "platform/toolkit/toolkit.hpp"

namespace platform::toolkit {

Toolkit::Toolkit(Machine& machine) : machine_(machine) {}

}  // namespace platform::toolkit
