#pragma once
// Toolkit-internal: a window's frame (lines, title, close box) and its shadow.
#include "platform/screen.hpp"
#include "platform/toolkit/glyphs.hpp"
#include "platform/toolkit/window.hpp"

namespace platform::toolkit {

const LineSet& frame_lines(BorderStyle style);

// Columns of the close box "[■]" in the top border, just right of the top-left corner.
inline constexpr int close_box_offset = 1;
inline constexpr int close_box_width = 3;
bool on_close_box(const Window& window, int row, int column);

void draw_frame(Screen& screen, const Window& window);
// Darkens what lies under the shadow; call it with the cells beneath already on the screen.
void draw_shadow(Screen& screen, const Window& window);

}  // namespace platform::toolkit
