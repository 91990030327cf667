/*
 * Empties the toolkit's tables, all together or one window's controls; menu checking and the
 * remembered left button stay as they are.
 */
#include "platform/toolkit/toolkit.hpp"

namespace platform::toolkit {

Toolkit::Toolkit(ToolkitHost& host) : host_(host) {}

void Toolkit::initialise_tables() {
  for (auto& window : windows_) window.reset();
  stack_.clear();
  for (auto& button : buttons_) button.reset();
  for (auto& field : edit_fields_) field.reset();
  event_ = {};
}

// Handles are reused, so controls left behind would turn up in a later window.
void Toolkit::forget_controls(int handle) {
  for (auto& button : buttons_)
    if (button && button->window == handle)
      button.reset();
  for (auto& field : edit_fields_)
    if (field && field->window() == handle)
      field.reset();
}

}  // namespace platform::toolkit
