#include "showcase/menu.hpp"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/alert_layout.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"
#include "showcase/wrapped_text.hpp"
#include "tool_library/quit_confirmation.hpp"

namespace showcase {

namespace {
using namespace platform::toolkit;

constexpr int quit_choice = -1;
constexpr int no_menu = -2;  // the menu window could not open
constexpr std::string_view quit_label = "Quit";
constexpr std::string_view heading = "Open a dialog of the tool library:";
// Rows besides the entries: the heading, the separator and the Quit button.
constexpr int rows_besides_entries = 3;
// Between a button's first column and its entry's usage text: "[ " name " ]" and two blanks.
constexpr int button_to_usage = 6;
constexpr int max_width = 74;
// A message in the results box, in lines that leave the box room on the screen.
constexpr std::size_t result_width = 60;

WindowSpec menu_window(int entry_count, int width) {
  return {.interior = centred_corners(entry_count + rows_besides_entries, width),
          .text = {0, 7},
          .frame = {15, 7},
          .highlight = 15,
          .movable = true,
          .closable = true,
          .modal = true,
          .border = BorderStyle::double_shadowed,
          .title = "Showcase"};
}

// Opens the menu window, the focus on entry `focused`, and returns the index of the entry
// chosen, quit_choice or no_menu.
int choose_entry(platform::Machine& machine, int focused) {
  Toolkit& tk = machine.toolkit();
  const auto& all = entries();
  const int count = static_cast<int>(all.size());
  std::size_t name_width = quit_label.size();
  std::size_t usage_width = heading.size();
  for (const Entry& entry : all) name_width = std::max(name_width, std::strlen(entry.name));
  for (const Entry& entry : all)
    usage_width = std::max(usage_width, std::strlen(entry.usage) + name_width + button_to_usage);
  const int width = std::min(static_cast<int>(usage_width) + 2, max_width);
  const int handle = tk.free_window_handle();
  if (handle == 0 || !tk.open_window(handle, menu_window(count, width)))
    return no_menu;

  tk.print_line(LineStyle::left, std::string(" ") + std::string(heading));
  for (int i = 0; i < count; ++i) {
    const Entry& entry = all[static_cast<std::size_t>(i)];
    tk.print_line(LineStyle::left,
                  std::string(name_width + button_to_usage + 1, ' ') + entry.usage);
    std::string label = entry.name;
    label.resize(name_width, ' ');
    tk.open_button(i + 1, push_normal, label,
                   {i + 2, 2, i + 2, 2 + static_cast<int>(name_width) + 3}, ButtonKind::push);
  }
  const int quit = count + 1;
  const int last_row = count + rows_besides_entries;
  tk.draw_separator(last_row - 1);
  const int quit_column = 1 + width / 2 - (static_cast<int>(quit_label.size()) + 4) / 2;
  tk.open_button(quit, push_normal, quit_label, {last_row, quit_column, last_row, quit_column + 7},
                 ButtonKind::push);

  const int chosen = tk.choose_push_button(quit, true, focused + 1);
  tk.close_window(handle);
  return chosen == quit || chosen == 0 ? quit_choice : chosen - 1;
}

// The entry's name=value lines, one per message line, in an alert box with a single OK.
void show_results(platform::Machine& machine, const Entry& entry, int status,
                  const std::string& results) {
  std::string message;
  std::istringstream lines(results);
  for (std::string line; std::getline(lines, line);) message += "|" + line;
  message += "|exit status " + std::to_string(status);
  const std::string title = std::string(entry.name) + ": results";
  machine.toolkit().alert_box(LineStyle::left, message, alert_corners(message, {"OK"}, title), "OK",
                              {}, {}, title);
}
}  // namespace

int run_menu(platform::Machine& machine) {
  Session session;
  // The focus comes back to the entry just used.
  int last_used = 0;
  for (;;) {
    set_up_desktop(machine);
    const int choice = choose_entry(machine, last_used);
    if (choice == no_menu)
      return gave_result;
    // Leaving asks first, as a program built on the tool library does; refused, the menu
    // comes back.
    if (choice == quit_choice) {
      if (tool_library::confirm_quit(machine) == tool_library::quit_confirmed)
        return gave_result;
      continue;
    }
    last_used = choice;
    const Entry& entry = entries()[static_cast<std::size_t>(choice)];
    std::ostringstream results;
    Output out(results, Output::Values::on_screen);
    int status = 0;
    // A dialog that cannot be shown ends a run of that dialog alone; here the menu says why
    // and stays.
    try {
      status = entry.run(machine, session, entry.menu_arguments, out);
    } catch (const platform::ProgramTermination& end) {
      if (end.exit_status() != cannot_be_shown)
        throw;
      for (const std::string& line : wrapped_lines(end.what(), result_width))
        results << line << '\n';
      status = end.exit_status();
    }
    show_results(machine, entry, status, results.str());
  }
}

}  // namespace showcase
