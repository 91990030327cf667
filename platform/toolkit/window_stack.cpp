/*
 * Keeps the open handles packed from index 0, so removing one below the top leaves no gap.
 */
#include "platform/toolkit/window_stack.hpp"

namespace platform::toolkit {

bool WindowStack::push(int handle) {
  if (depth_ == window_stack_depth)
    return false;
  handles_[depth_++] = handle;
  return true;
}

void WindowStack::remove(int handle) {
  const int position = position_of(handle);
  if (position < 0)
    return;
  // Removing 5 from 3, 5, 8 leaves 3, 8 in order.
  for (int i = position; i + 1 < depth_; ++i) handles_[i] = handles_[i + 1];
  --depth_;
}

int WindowStack::position_of(int handle) const {
  for (int i = 0; i < depth_; ++i)
    if (handles_[i] == handle)
      return i;
  return -1;
}

}  // namespace platform::toolkit
