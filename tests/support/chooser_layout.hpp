#pragma once
// The file chooser's window and controls, the toolkit's most demanding user, as a fixture: in
// the places the chooser gives them, with a fixed search text in the edit field.
#include <string>

#include "platform/toolkit/toolkit.hpp"
#include "tool_library/file_chooser/layout.hpp"

namespace toolkit_tests {

using namespace platform::toolkit;
namespace layout = tool_library::chooser_layout;

// Interior rows 5 to 21, columns 11 to 70: screen = window row + 4, window column + 10.
inline void open_chooser_layout(Toolkit& tk, int handle = 1) {
  tk.open_window(handle, {.interior = layout::window_interior,
                          .text = {0, 7},
                          .frame = {0, 7},
                          .highlight = 15,
                          .movable = true,
                          .closable = true,
                          .modal = true,
                          .border = BorderStyle::single_shadowed,
                          .title = "Fichier"});
  for (const Corners& box :
       {layout::edit_box, layout::list_box, layout::valider_box, layout::annuler_box})
    tk.draw_box(box);
  tk.open_button(1, 0, "", layout::list_area, ButtonKind::area);
  tk.open_button(2, 0, "", layout::scroll_bar_place, ButtonKind::vertical_scroll_bar);
  tk.open_button(3, push_normal, "Valider", layout::valider_place, ButtonKind::push);
  tk.open_button(4, push_normal, "Annuler", layout::annuler_place, ButtonKind::push);
  tk.open_edit_field(1, std::string("C:\\WORK\\*.*\0", 12), layout::edit_row, layout::edit_column,
                     {0, 7}, layout::edit_visible_length, 64);
}

// The option panel: "Infos" and the three check boxes.
inline void show_option_panel(Toolkit& tk, bool sorted) {
  tk.draw_box(layout::infos_box);
  tk.draw_box(layout::options_box);
  tk.open_button(5, push_normal, " Infos\xFF", layout::infos_place, ButtonKind::push);
  const int column = layout::check_box_column, row = layout::first_check_box_row;
  tk.open_button(6, sorted ? check_box_marked : check_box_unmarked, "Tri\x82",  // é
                 {row, column, row, column + 9}, ButtonKind::check_box);
  tk.open_button(7, check_box_unmarked, "Long", {row + 1, column, row + 1, column + 9},
                 ButtonKind::check_box);
  tk.open_button(8, check_box_unmarked, "Tout", {row + 2, column, row + 2, column + 9},
                 ButtonKind::check_box);
}

}  // namespace toolkit_tests
