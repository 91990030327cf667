// The file chooser's window: opened with its boxes and its first four buttons, closed with the
// caller's drive and directory made current again.
#include "tool_library/file_chooser/file_chooser.hpp"

#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/file_chooser/dialog.hpp"
#include "tool_library/file_chooser/directory.hpp"
#include "tool_library/file_chooser/layout.hpp"

namespace tool_library {

namespace {
using platform::toolkit::ButtonKind;
using platform::toolkit::Corners;

using namespace chooser_layout;

constexpr int highlight_colour = 15;

// The window comes first because the boxes and buttons are placed relative to its interior; on
// false no box or button has been added.
bool open_chooser_window(platform::Machine& machine, int handle, std::string_view title) {
  auto& toolkit = machine.toolkit();
  // Rows 5 to 21 and columns 11 to 70 give an interior of 17 by 60; the layout's boxes reach row
  // 17 and column 59, so it cannot shrink without moving them.
  const platform::toolkit::WindowSpec spec{
      .interior = window_interior,
      .text = {0, 7},
      .frame = {0, 7},
      .highlight = highlight_colour,
      .movable = true,
      .closable = true,
      .resizable = false,
      .modal = true,
      .border = platform::toolkit::BorderStyle::single_shadowed,
      .title = std::string(title),
  };
  if (!toolkit.open_window(handle, spec))
    return false;
  for (const Corners& box : {edit_box, list_box, valider_box, annuler_box}) toolkit.draw_box(box);
  // Rows 4 to 17 take in the box's borders above and below the 12 list rows, which is how a click
  // on a border becomes a single step.
  toolkit.open_button(list_button, 0, "", list_area, ButtonKind::area);
  toolkit.open_button(scroll_bar_button, 0, "", scroll_bar_place, ButtonKind::vertical_scroll_bar);
  toolkit.open_button(valider_button, platform::toolkit::push_normal, "Valider", valider_place,
                      ButtonKind::push);
  toolkit.open_button(annuler_button, platform::toolkit::push_normal, "Annuler", annuler_place,
                      ButtonKind::push);
  return true;
}
}  // namespace

std::string file_chooser(platform::Machine& machine, std::string& search_text,
                         std::string_view title, FileChooserOptions& options) {
  auto& toolkit = machine.toolkit();
  const int handle = toolkit.free_window_handle();
  if (handle == 0)
    return {};
  // Taken before browsing can change the drive or directory; both early returns come before any
  // such change and so restore nothing.
  const std::string remembered = current_directory_text(machine);
  if (!open_chooser_window(machine, handle, title))
    return {};
  std::string result;
  {
    // The track length can be asked only once the scroll bar is open. The dialog works on the
    // caller's own search text and options, so its changes outlast it.
    FileChooserDialog dialog(machine, search_text, options,
                             toolkit.track_length(scroll_bar_button));
    result = dialog.run();
  }
  toolkit.close_window(handle);
  restore_directory(machine, remembered);
  return result;
}

}  // namespace tool_library
