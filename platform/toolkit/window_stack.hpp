#pragma once
// Toolkit-internal: the open windows' handles, bottom to top; the top one is the current window.
#include <array>

#include "platform/toolkit/toolkit_types.hpp"

namespace platform::toolkit {

class WindowStack {
 public:
  // False when the stack is full.
  bool push(int handle);
  void remove(int handle);
  void clear() { depth_ = 0; }

  int depth() const { return depth_; }
  // 0 when empty.
  int top() const { return depth_ == 0 ? 0 : handles_[depth_ - 1]; }
  // From the bottom: 0 to depth - 1.
  int at(int position) const { return handles_.at(position); }
  // The position of `handle`, -1 when it is not on the stack.
  int position_of(int handle) const;

 private:
  std::array<int, window_stack_depth> handles_{};
  int depth_ = 0;
};

}  // namespace platform::toolkit
