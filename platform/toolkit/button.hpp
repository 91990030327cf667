#pragma once
// Toolkit-internal: a button of a window, and the cells it takes.
#include <string>

#include "platform/toolkit/toolkit_types.hpp"

namespace platform::toolkit {

struct Button {
  int window = 0;  // the handle of the window it belongs to
  int number = 0;
  ButtonKind kind = ButtonKind::push;
  int state = 0;
  std::string label;
  Corners place;  // window-relative, as opened

  // Window-relative cells that it draws on and that react to a click.
  Corners extent() const;
  // Scroll bars: the track positions between the two arrows; 0 for other kinds.
  int track_length() const;
};

}  // namespace platform::toolkit
