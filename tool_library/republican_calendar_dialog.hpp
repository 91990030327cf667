#pragma once
// The Republican calendar converter: a year, a month and a day of years I to XIV picked with
// the mouse in three windows, and a fourth showing the date with its Gregorian date.
#include <optional>
#include <string>

namespace platform {
class Machine;
}

namespace tool_library {

// The windows the converter opens and leaves open.
inline constexpr int republican_calendar_window_count = 4;

struct RepublicanConversion {
  std::string republican_date;  // " 18 Brumaire AN VIII"
  std::string gregorian_date;   // "09/11/1799"
};

// Whether window handles are free for the converter's four windows; without them it does not
// start.
bool republican_calendar_has_room(platform::Machine& machine);

// Runs the three picking stages and shows the result, then returns with its four windows
// still open and the result window current; closing them is the caller's business. The
// mouse is the only way through: until it has reported once (no driver, or a terminal that
// never sends a report) a line says so, and Escape leaves, closing what the dialog opened.
// With fewer than four window handles free it opens nothing and returns at once. Left either
// way, it answers nothing.
std::optional<RepublicanConversion> republican_calendar_converter(platform::Machine& machine);

}  // namespace tool_library
