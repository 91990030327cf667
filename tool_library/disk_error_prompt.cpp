/*
 * Asks through an alert box whether to retry a drive, and can tell beforehand whether that box
 * would show. Both paths take their corners from one helper and share the button labels, so the
 * check measures the box that the prompt opens.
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

// The leading "|" ends an empty first line, which leaves a blank row above the text.
constexpr std::string_view message = "|Le disque s\x82lectionn\x82 n'est pas pr\x88t";  // é é ê
constexpr std::string_view retry_label = "Recommencer", give_up_label = "Annuler";

// Where the box stands, in the current window's interior.
platform::toolkit::Corners prompt_corners(const platform::toolkit::Toolkit& toolkit) {
  // An interior 60 wide gives (60 - 37) / 2 = 11, so columns 11 to 50 with ten free on each side;
  // below 39 the column falls under 1.
  const int column = (toolkit.interior_width() - centring_offset) / 2;
  return {box_top_row, column, box_bottom_row, column + box_last_column_offset};
}
}  // namespace

bool disk_error_prompt(platform::Machine& machine) {
  const platform::toolkit::Corners box = prompt_corners(machine.toolkit());
  int row1 = box.top_row;
  int row2 = box.bottom_row;
  int column1 = box.left_column;
  int column2 = box.right_column;
  const int answer = window_relative_alert(
      machine, static_cast<int>(platform::toolkit::LineStyle::centred), message, row1, column1,
      row2, column2, retry_label, give_up_label, "", "Erreur");
  return answer == retry_answer;
}

bool disk_error_prompt_can_show(platform::Machine& machine) {
  const platform::toolkit::Toolkit& toolkit = machine.toolkit();
  // The window count is tested first, so the corners are worked out only when there is a current
  // window to measure.
  return toolkit.windows_open() > 0 &&
         toolkit.alert_box_refusal(on_screen(toolkit, prompt_corners(toolkit)), retry_label,
                                   give_up_label) == platform::toolkit::AlertRefusal::none;
}

}  // namespace tool_library
