#pragma once
// The toolkit's mouse layer: every call first checks that a driver is installed and otherwise
// does nothing; the poll then reports the buttons up.
#include "platform/mouse.hpp"

namespace platform::toolkit {

class ToolkitHost;

inline constexpr int button_down = -1;
inline constexpr int button_up = 0;

struct MousePoll {
  int row = 1;
  int column = 1;
  int left = button_up;   // -1 down, 0 up
  int right = button_up;  // -1 down, 0 up
};

bool mouse_installed(ToolkitHost& host);
// Reset the driver and show the pointer.
void mouse_initialise(ToolkitHost& host);
void mouse_show(ToolkitHost& host);
void mouse_hide(ToolkitHost& host);
// The pointer's text cell (row = y / 8 + 1, column = x / 8 + 1) and the two buttons.
MousePoll mouse_poll(ToolkitHost& host);
// A raw driver request, given AX, BX, CX, DX and handing back what the driver returns.
MouseRegisters mouse_request(ToolkitHost& host, MouseRegisters registers);

// Hides the pointer for one drawing step and shows it again at the end of the scope; nested
// steps balance, as the driver counts hides.
class HiddenPointer {
 public:
  explicit HiddenPointer(ToolkitHost& host) : host_(host) { mouse_hide(host_); }
  ~HiddenPointer() { mouse_show(host_); }
  HiddenPointer(const HiddenPointer&) = delete;
  HiddenPointer& operator=(const HiddenPointer&) = delete;

 private:
  ToolkitHost& host_;
};

}  // namespace platform::toolkit
