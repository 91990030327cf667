// The small dialogs: the alert box placed for its caller, the input box, the output device
// chooser and the quit confirmation.
#include <stdexcept>

#include "platform/toolkit/toolkit.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "sylvanet/tools/tools.hpp"
#include "tool_library/alert_layout.hpp"
#include "tool_library/face/refusal.hpp"
#include "tool_library/face/state.hpp"
#include "tool_library/input_box.hpp"
#include "tool_library/output_device_chooser.hpp"
#include "tool_library/quit_confirmation.hpp"

namespace sylvanet::tools {

namespace {
// alert_labels refuses a fourth button, and alert pads its list up to this count because the
// toolkit's alert box takes three labels one by one. Raising it means changing those calls too.
constexpr std::size_t most_buttons = 3;
// input_box names this limit as 255 in its message, so a change to max_edit_length needs that text
// changed with it.
constexpr int longest_answer = platform::toolkit::max_edit_length;

platform::toolkit::LineStyle line_style(Alignment alignment) {
  switch (alignment) {
    case Alignment::left:
      return platform::toolkit::LineStyle::left;
    case Alignment::right:
      return platform::toolkit::LineStyle::right;
    case Alignment::centred:
      break;
  }
  // Centred leaves the switch by its break and ends here, and so would a value that has no case.
  return platform::toolkit::LineStyle::centred;
}

// Checks the caller's labels and converts them. An empty label is refused because alert fills the
// missing buttons with empty labels, so one given by the caller could not be told from a button
// that is not there.
std::vector<std::string> alert_labels(const std::vector<std::string>& buttons) {
  if (buttons.size() > most_buttons)
    throw std::invalid_argument("an alert box has at most three buttons");
  std::vector<std::string> labels;
  for (const std::string& button : buttons) {
    if (button.empty())
      throw std::invalid_argument("an alert box's button needs a label");
    labels.push_back(to_cp437(button));
  }
  return labels;
}
}  // namespace

std::optional<std::size_t> Tools::alert(std::string_view message, const AlertOptions& options) {
  // Done ahead of on_machine, so a wrong button list throws std::invalid_argument before the
  // machine is touched.
  std::vector<std::string> labels = alert_labels(options.buttons);
  const std::string text = to_cp437(message);
  const std::string title = to_cp437(options.title);
  return detail::on_machine(state(), [&](platform::Machine& machine) -> std::optional<std::size_t> {
    // The caller's corners are taken as they are. Otherwise alert_corners works them out from the
    // text, the title and the labels, which at this point are still only the real buttons.
    const platform::toolkit::Corners interior =
        options.corners
            ? platform::toolkit::Corners{options.corners->top_row, options.corners->left_column,
                                         options.corners->bottom_row, options.corners->right_column}
            : tool_library::alert_corners(text, labels, title);
    // From here labels[0] to labels[2] exist whatever the caller gave: one button "OK" becomes
    // "OK", "", "". It has to come after alert_corners, which would otherwise be handed the
    // padding as buttons.
    labels.resize(most_buttons);
    auto& toolkit = machine.toolkit();
    // Needs the same corners and labels as the alert_box call below, or it would judge another box
    // than the one drawn.
    detail::require_shown(toolkit.alert_box_refusal(interior, labels[0], labels[1], labels[2]),
                          "the alert box", interior);
    const int answer = toolkit.alert_box(line_style(options.alignment), text, interior, labels[0],
                                         labels[1], labels[2], title);
    if (answer == 0)
      return std::nullopt;
    // The toolkit counts buttons from 1 and keeps 0 for no button, while the caller gets an index
    // into options.buttons: answer 2 becomes index 1.
    return static_cast<std::size_t>(answer - 1);
  });
}

std::optional<std::string> Tools::input_box(std::string_view prompt,
                                            const InputBoxOptions& options) {
  // Checked before the machine is used: 0 and 256 are refused, 1 and 255 pass.
  if (options.max_length < 1 || options.max_length > longest_answer)
    throw std::invalid_argument("an input box takes answers of 1 to 255 characters");
  return detail::on_machine(state(), [&](platform::Machine& machine) {
    detail::require_free_window(machine, "the input box");
    const auto answer = tool_library::input_box(machine, to_cp437(prompt), to_cp437(options.text),
                                                to_cp437(options.title), options.max_length);
    // The test is for an answer being there, not for its length, so an empty text that comes back
    // is returned as an empty string and not as nothing.
    return answer ? std::optional(to_utf8(*answer)) : std::nullopt;
  });
}

std::optional<OutputDevice> Tools::choose_output_device(std::string_view file_path,
                                                        std::string_view title) {
  return detail::on_machine(
      state(), [&](platform::Machine& machine) -> std::optional<OutputDevice> {
        detail::require_free_window(machine, "the output device chooser");
        std::string device, line_ending;
        // The entry point joins its head and tail as they are: the whole path is the tail.
        if (tool_library::choose_output_device(machine, device, line_ending, to_cp437(title),
                                               to_cp437(file_path),
                                               "") != tool_library::output_device_chosen)
          return std::nullopt;
        // The device and line ending are compared in the entry point's own encoding, before any
        // conversion. A line ending other than carriage_return_alone is reported as carriage
        // return and line feed.
        return OutputDevice{.printer = device == tool_library::printer_device,
                            .device = to_utf8(device),
                            .line_ending = line_ending == tool_library::carriage_return_alone
                                               ? LineEnding::carriage_return
                                               : LineEnding::carriage_return_line_feed};
      });
}

bool Tools::confirm_quit() {
  return detail::on_machine(state(), [&](platform::Machine& machine) {
    detail::require_free_window(machine, "the quit confirmation");
    // Each answer but quit_confirmed counts as staying, so a doubtful outcome does not end the
    // program.
    return tool_library::confirm_quit(machine) == tool_library::quit_confirmed;
  });
}

}  // namespace sylvanet::tools
