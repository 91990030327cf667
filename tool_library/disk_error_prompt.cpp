/*
 * Turns a two-button alert into a yes or no on retrying, with the box's columns worked out afresh
 * from the current window's width at each call.
 */
#include "tool_library/disk_error_prompt.hpp"

#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "tool_library/window_relative_alert.hpp"

namespace tool_library {

namespace {
// A 40-column box on window rows 5 to 9, centred in the current window's interior.
constexpr int box_top_row = 5;
constexpr int box_bottom_row = 9;
constexpr int centring_offset = 37;
constexpr int box_last_column_offset = 39;
constexpr int retry_answer = 1;

// A hex escape takes in every hex digit after it, so a letter a to f right behind one would need a
// split literal.
constexpr std::string_view message = "|Le disque s\x82lectionn\x82 n'est pas pr\x88t";  // é é ê
}  // namespace

bool disk_error_prompt(platform::Machine& machine) {
  const int width = machine.toolkit().interior_width();
  int row1 = box_top_row;
  int row2 = box_bottom_row;
  // An interior of 78 gives columns 20 to 59, 19 free on each side; with 79 the odd column falls
  // on the left.
  int column1 = (width - centring_offset) / 2;
  int column2 = column1 + box_last_column_offset;
  const int answer = window_relative_alert(
      machine, static_cast<int>(platform::toolkit::LineStyle::centred), message, row1, column1,
      row2, column2, "Recommencer", "Annuler", "", "Erreur");
  return answer == retry_answer;
}

}  // namespace tool_library
