#pragma once
// The file chooser's window and controls, the toolkit's most demanding user, as a fixture.
#include <string>

#include "platform/toolkit/toolkit.hpp"

namespace toolkit_tests {

using namespace platform::toolkit;

// Interior rows 5 to 21, columns 11 to 70: screen = window row + 4, window column + 10.
inline void open_chooser_layout(Toolkit& tk, int handle = 1) {
  tk.open_window(handle, {.interior = {5, 11, 21, 70},
                          .text = {0, 7},
                          .frame = {0, 7},
                          .highlight = 15,
                          .movable = true,
                          .closable = true,
                          .modal = true,
                          .border = BorderStyle::single_shadowed,
                          .title = "Fichier"});
  tk.draw_box({1, 2, 3, 59});
  tk.draw_box({4, 2, 17, 45});
  tk.draw_box({4, 47, 6, 59});
  tk.draw_box({7, 47, 9, 59});
  tk.open_button(1, 0, "", {4, 3, 17, 44}, ButtonKind::area);
  tk.open_button(2, 0, "", {5, 45, 16, 45}, ButtonKind::vertical_scroll_bar);
  tk.open_button(3, push_normal, "Valider", {5, 48, 5, 58}, ButtonKind::push);
  tk.open_button(4, push_normal, "Annuler", {8, 48, 8, 58}, ButtonKind::push);
  tk.open_edit_field(1, std::string("C:\\WORK\\*.*\0", 12), 2, 4, {0, 7}, 54, 64);
}

// The option panel: "Infos" and the three check boxes.
inline void show_option_panel(Toolkit& tk, bool sorted) {
  tk.draw_box({10, 47, 12, 59});
  tk.draw_box({13, 47, 17, 59});
  tk.open_button(5, push_normal, " Infos\xFF", {11, 48, 11, 58}, ButtonKind::push);
  tk.open_button(6, sorted ? check_box_marked : check_box_unmarked, "Tri\x82",  // é
                 {14, 49, 14, 58}, ButtonKind::check_box);
  tk.open_button(7, check_box_unmarked, "Long", {15, 49, 15, 58}, ButtonKind::check_box);
  tk.open_button(8, check_box_unmarked, "Tout", {16, 49, 16, 58}, ButtonKind::check_box);
}

}  // namespace toolkit_tests
