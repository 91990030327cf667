#pragma once
// The text-mode window toolkit: windows, buttons, edit fields, alert box, event loop.
namespace platform {
class Machine;
}

namespace platform::toolkit {

class Toolkit {
 public:
  explicit Toolkit(Machine& machine);

 private:
  Machine& machine_;
};

}  // namespace platform::toolkit
