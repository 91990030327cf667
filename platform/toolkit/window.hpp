#pragma once
// Toolkit-internal: an open window and the cells it takes on the screen.
#include <cstdint>
#include <string_view>

#include "platform/screen.hpp"
#include "platform/toolkit/saved_area.hpp"
#include "platform/toolkit/toolkit_types.hpp"

namespace platform::toolkit {

struct Window {
  int handle = 0;
  WindowSpec spec;
  int print_row = 1;  // window-relative: where the next print line goes
  SavedArea beneath;  // the screen under the frame and the shadow

  bool shadowed() const;
  // The interior, with the frame one cell outside it.
  Corners frame() const;
  // The frame and, when there is one, the shadow (one row below, two columns to the right).
  Corners extent() const;
  // Whether a screen cell belongs to the frame, the interior or the shadow.
  bool covers(int row, int column) const;
  // A window-relative position as a screen cell.
  int screen_row(int row) const { return spec.interior.top_row + row - 1; }
  int screen_column(int column) const { return spec.interior.left_column + column - 1; }
};

// Writes window-relative text, keeping only the characters that fall inside the interior.
void put_interior_text(Screen& screen, const Window& window, int row, int column,
                       std::string_view text, std::uint8_t attribute);

// Whether the frame and the shadow of a window with this spec fit on the 80 x 25 screen.
bool fits_on_screen(const WindowSpec& spec);

}  // namespace platform::toolkit
