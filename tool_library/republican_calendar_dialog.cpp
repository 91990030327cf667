#include "tool_library/republican_calendar_dialog.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine/machine.hpp"
#include "platform/toolkit/glyphs.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/republican_calendar.hpp"
#include "tool_library/screen_helpers.hpp"
#include "tool_library/text.hpp"

namespace tool_library {

namespace {

using platform::Machine;
using platform::toolkit::Colours;
using platform::toolkit::Corners;
using platform::toolkit::LineStyle;

constexpr Corners year_list_interior{4, 3, 19, 14};
constexpr Corners month_list_interior{4, 19, 19, 36};
constexpr Corners day_grid_interior{4, 41, 16, 78};
constexpr Corners result_interior{6, 10, 9, 71};
constexpr Colours list_colours{0, 7};
constexpr Colours result_colours{9, 8};
constexpr int title_highlight = 15;

// Every window starts with an empty line, so the year names and the months begin on row 5.
constexpr int first_list_row = 5;

// The day grid: five rows of six days, each day row below a line, on rows 6, 8, 10, 12, 14.
constexpr int first_day_row = 6;
constexpr int day_rows = 5;
constexpr int days_per_row = 6;
// The columns each cell of a day row answers to. The third takes in the cell border at column
// 60 as well, so a press there picks that cell's day.
struct Columns {
  int first, last;
};
constexpr std::array<Columns, days_per_row> day_cell_columns{{
    {46, 49},
    {51, 54},
    {56, 60},
    {61, 64},
    {66, 69},
    {71, 74},
}};

constexpr platform::toolkit::LineSet grid = platform::toolkit::single_lines;
constexpr int cell_width = 4;

// "┌────┬────┬────┬────┬────┬────┐" and its kin: six cells of four between the joins.
std::string grid_line(std::uint8_t left, std::uint8_t join, std::uint8_t right) {
  std::string line(1, static_cast<char>(left));
  for (int cell = 1; cell <= days_per_row; ++cell)
    line += std::string(cell_width, static_cast<char>(grid.horizontal)) +
            static_cast<char>(cell < days_per_row ? join : right);
  return line;
}

// "│ 01 │ 02 │ 03 │ 04 │ 05 │ 06 │" from its first day.
std::string day_row(int first_day) {
  const char vertical = static_cast<char>(grid.vertical);
  std::string line(1, vertical);
  for (int day = first_day; day < first_day + days_per_row; ++day)
    line += " " + zero_padded_number(day, 2) + " " + vertical;
  return line;
}

void open_window(Machine& machine, Corners interior, Colours colours, std::string title) {
  auto& toolkit = machine.toolkit();
  toolkit.open_window(toolkit.free_window_handle(),
                      {.interior = interior,
                       .text = colours,
                       .frame = colours,
                       .highlight = title_highlight,
                       .border = platform::toolkit::BorderStyle::single_line,
                       .title = std::move(title)});
}

void print_centred(Machine& machine, std::string_view text) {
  machine.toolkit().print_line(LineStyle::centred, text);
}

// Until the mouse shows that it works (no driver, or a terminal that never reports it), a line
// below the windows says the converter needs one and that Escape leaves it, and Escape does.
// Once a report has come, the stages are the mouse's alone again: no key counts.
class MouseNeededNotice {
 public:
  explicit MouseNeededNotice(Machine& machine) : machine_(machine) {
    if (mouse_works())
      return;
    const std::string_view text = mouse_needed_text;
    const int column = (platform::screen_columns - static_cast<int>(text.size())) / 2 + 1;
    for (int c = 1; c <= platform::screen_columns; ++c)
      saved_.push_back(machine_.screen().cell(notice_row, c));
    machine_.screen().put_text(notice_row, column, text, notice_attribute);
  }
  ~MouseNeededNotice() { hide(); }
  MouseNeededNotice(const MouseNeededNotice&) = delete;
  MouseNeededNotice& operator=(const MouseNeededNotice&) = delete;

  bool mouse_works() {
    auto& mouse = machine_.mouse();
    const bool works = mouse.installed() && mouse.has_reported();
    if (works)
      hide();
    return works;
  }

 private:
  static constexpr int notice_row = 23;
  static constexpr std::uint8_t notice_attribute = 0x70;  // black on grey
  static constexpr std::string_view mouse_needed_text =
      " Ce convertisseur se manie \x85 la souris : \x90"
      "chap pour quitter ";  // à, É

  void hide() {
    for (std::size_t c = 0; c < saved_.size(); ++c)
      machine_.screen().put(notice_row, static_cast<int>(c) + 1, saved_[c]);
    saved_.clear();
  }

  Machine& machine_;
  std::vector<platform::Cell> saved_;
};

// One picking stage: the pointer moved off every zone (so a button still held from the stage
// before picks nothing here until it moves), the keyboard emptied, then the mouse polled until
// a left press lands where `hit` gives a pick other than 0. Nothing when Escape leaves a mouse
// that never worked.
template <typename HitTest>
std::optional<int> pick(Machine& machine, HitTest hit) {
  place_mouse_pointer(machine, 1, 1);
  flush_keyboard(machine);
  MouseNeededNotice notice(machine);
  for (;;) {
    if (!notice.mouse_works()) {
      while (const auto key = machine.read_key())
        if (key->name == platform::KeyName::escape)
          return std::nullopt;
    }
    const platform::toolkit::MousePoll mouse = platform::toolkit::mouse_poll(machine);
    if (mouse.left == platform::toolkit::button_down)
      if (const int picked = hit(mouse.row, mouse.column))
        return picked;
    // DOS polled the driver flat out; here the wait goes to the input source, which brings the
    // next press in.
    machine.idle();
  }
}

// A list window of `count` names, one a row from row 5; a press on a name's row anywhere
// across the interior picks it, 1 for the first.
std::optional<int> pick_from_list(Machine& machine, Corners interior, std::string title, int count,
                                  std::string_view (*name_of)(int)) {
  open_window(machine, interior, list_colours, std::move(title));
  print_centred(machine, "");
  for (int number = 1; number <= count; ++number) print_centred(machine, name_of(number));
  const Corners names{first_list_row, interior.left_column, first_list_row + count - 1,
                      interior.right_column};
  return pick(machine, [names](int row, int column) {
    return names.contains(row, column) ? row - first_list_row + 1 : 0;
  });
}

std::optional<int> pick_year(Machine& machine) {
  return pick_from_list(machine, year_list_interior, "ANS", republican_year_count,
                        republican_year_name);
}

std::optional<int> pick_month(Machine& machine, int year) {
  const int months =
      has_complementary_days(year) ? complementary_days_month : republican_month_count;
  return pick_from_list(machine, month_list_interior, "MOIS", months, republican_month_name);
}

// The first day of the grid row a press is on, 0 off the day rows.
int day_row_part(int row, int grid_rows) {
  const int offset = row - first_day_row;
  if (offset < 0 || offset % 2 != 0 || offset / 2 >= grid_rows)
    return 0;
  return offset / 2 * days_per_row + 1;
}

// How far along its row the cell under a press is, 0 for the first cell and off the cells.
int day_column_part(int column) {
  for (int cell = 0; cell < days_per_row; ++cell)
    if (column >= day_cell_columns[cell].first && column <= day_cell_columns[cell].last)
      return cell;
  return 0;
}

std::optional<int> pick_day(Machine& machine, int month) {
  const int grid_rows = month == complementary_days_month ? 1 : day_rows;
  open_window(machine, day_grid_interior, list_colours, "JOURS");
  print_centred(machine, "");
  print_centred(machine,
                grid_line(grid.top_left, platform::toolkit::single_top_join, grid.top_right));
  for (int row = 0; row < grid_rows; ++row) {
    if (row > 0)
      print_centred(machine,
                    grid_line(grid.left_join, platform::toolkit::single_cross, grid.right_join));
    print_centred(machine, day_row(row * days_per_row + 1));
  }
  print_centred(machine, grid_line(grid.bottom_left, platform::toolkit::single_bottom_join,
                                   grid.bottom_right));
  // The parts add up to 1 to 30 on the grid; only a press off both a day row and the cells
  // beyond the first gives 0.
  return pick(machine, [grid_rows](int row, int column) {
    return day_row_part(row, grid_rows) + day_column_part(column);
  });
}

}  // namespace

// With fewer than four handles free, a later window would be handed handle 0 and never open,
// and the dialog could never be finished.
bool republican_calendar_has_room(Machine& machine) {
  return platform::toolkit::max_windows - machine.toolkit().windows_open() >=
         republican_calendar_window_count;
}

std::optional<RepublicanConversion> republican_calendar_converter(Machine& machine) {
  if (!republican_calendar_has_room(machine))
    return std::nullopt;
  auto& toolkit = machine.toolkit();
  const int already_open = toolkit.windows_open();
  // Left by Escape where no mouse works: the windows it opened go with it.
  const auto left = [&] {
    while (toolkit.windows_open() > already_open) toolkit.close_window(toolkit.current_window());
    return std::nullopt;
  };

  const auto year = pick_year(machine);
  if (!year)
    return left();
  const auto month = pick_month(machine, *year);
  if (!month)
    return left();
  const auto day = pick_day(machine, *month);
  if (!day)
    return left();

  RepublicanConversion result{republican_date_text(*day, *month, *year),
                              republican_to_gregorian(*year, *month, *day)};
  open_window(machine, result_interior, result_colours, "Date Convertie");
  print_centred(machine, "");
  print_centred(machine, result.republican_date + " = " + result.gregorian_date);
  return result;
}

}  // namespace tool_library
