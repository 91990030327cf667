#include "tool_library/input_box.hpp"

#include <algorithm>
#include <vector>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/alert_layout.hpp"

namespace tool_library {

namespace {
using platform::toolkit::ButtonKind;
using platform::toolkit::Corners;
using platform::toolkit::EventKind;
using platform::toolkit::Toolkit;

constexpr std::string_view ok_label = "OK", annuler_label = "Annuler";
constexpr int edit_field = 1;
constexpr int ok_button = 1, annuler_button = 2;
// As the file chooser's: the field's colours are the window's, the box around it shows it.
constexpr platform::toolkit::Colours field_colours{0, 7};
// The box around the field takes three rows, two more than a line of the question.
constexpr int box_rows = 3;
// Below the box: the separator and the buttons.
constexpr int rows_below_box = 2;
// A blank and the box's line on each side of the field.
constexpr int field_margin = 2;
// A field wide enough for a path or a name, unless the answer is shorter.
constexpr int preferred_field_length = 40;
constexpr int push_decoration = 4;  // "[ " label " ]"

// Tab's round: the field, then the buttons.
enum class Stop { field, ok, annuler };

Stop next_stop(Stop stop, bool backwards) {
  constexpr Stop ring[] = {Stop::field, Stop::ok, Stop::annuler};
  const int count = std::size(ring);
  const int at = static_cast<int>(stop);
  return ring[(at + (backwards ? count - 1 : 1)) % count];
}

void open_push_buttons(Toolkit& toolkit, int row, int width) {
  const std::vector<std::string_view> labels = {ok_label, annuler_label};
  const std::vector<int> columns = platform::toolkit::push_button_columns(labels, width);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int last = columns[i] + static_cast<int>(labels[i].size()) + push_decoration - 1;
    toolkit.open_button(static_cast<int>(i) + 1, platform::toolkit::push_normal, labels[i],
                        {row, columns[i], row, last}, ButtonKind::push);
  }
}

// Enter answers "OK" from the field too, so "OK" keeps the default look unless "Annuler" has
// the focus.
void show_default(Toolkit& toolkit, Stop stop) {
  const bool on_annuler = stop == Stop::annuler;
  toolkit.set_button_state(
      ok_button, on_annuler ? platform::toolkit::push_normal : platform::toolkit::push_default);
  toolkit.set_button_state(annuler_button, on_annuler ? platform::toolkit::push_default
                                                      : platform::toolkit::push_normal);
}

std::optional<std::string> run_box(Toolkit& toolkit) {
  Stop stop = Stop::field;
  for (;;) {
    show_default(toolkit, stop);
    const bool editing = stop == Stop::field;
    const int focus = editing ? edit_field : stop == Stop::ok ? ok_button : annuler_button;
    const platform::toolkit::Event event = toolkit.run_event_loop(focus, editing);
    switch (event.kind) {
      case EventKind::enter:
        if (stop == Stop::annuler)
          return std::nullopt;
        return toolkit.edit_field_text(edit_field);
      case EventKind::button_clicked:
        if (event.number == ok_button)
          return toolkit.edit_field_text(edit_field);
        if (event.number == annuler_button)
          return std::nullopt;
        break;
      case EventKind::escape:
      case EventKind::close_box:
        return std::nullopt;
      case EventKind::tab:
      case EventKind::shift_tab:
        stop = next_stop(stop, event.kind == EventKind::shift_tab);
        break;
      case EventKind::edit_field_clicked:
        stop = Stop::field;
        break;
      default:
        break;
    }
  }
}
}  // namespace

std::optional<std::string> input_box(platform::Machine& machine, std::string_view prompt,
                                     std::string_view text, std::string_view title,
                                     int max_length) {
  Toolkit& toolkit = machine.toolkit();
  const int handle = toolkit.free_window_handle();
  if (handle == 0)
    return std::nullopt;
  const auto lines = platform::toolkit::alert_message_lines(prompt);
  int widest = 0;
  for (auto line : lines) widest = std::max(widest, static_cast<int>(line.size()));
  const int field_length = std::min(max_length, preferred_field_length);
  const Corners interior =
      dialog_corners(static_cast<int>(lines.size()) + box_rows - 1,
                     std::max(widest + 2, field_length + 2 * field_margin),
                     {std::string(ok_label), std::string(annuler_label)}, title);
  if (!toolkit.open_window(handle, platform::toolkit::alert_window(interior, title)))
    return std::nullopt;

  const int height = interior.height(), width = interior.width();
  const int box_top = height - rows_below_box - box_rows + 1;
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) + 1 < box_top; ++i)
    toolkit.print_line(platform::toolkit::LineStyle::centred, lines[i]);
  toolkit.draw_box({box_top, field_margin, box_top + box_rows - 1, width - 1});
  toolkit.open_edit_field(edit_field, text, box_top + 1, field_margin + 1, field_colours,
                          width - 2 * field_margin, max_length);
  toolkit.draw_separator(height - 1);
  open_push_buttons(toolkit, height, width);

  std::optional<std::string> answer = run_box(toolkit);
  toolkit.close_window(handle);
  return answer;
}

}  // namespace tool_library
