#pragma once
// A Tools object over a PC its owner keeps: a program of the tree that runs in the platform's
// own frame (run_program) lends its machine, already readied, and meets its errors as they are.
#include "platform/machine/machine.hpp"

namespace sylvanet::tools::detail {

struct MachineLoan {
  platform::Machine& machine;
};

}  // namespace sylvanet::tools::detail
