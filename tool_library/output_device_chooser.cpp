/*
 * Asks one or two questions in alert boxes and turns the button numbers into a device text and a
 * line ending. The printer answer leads to a second question about line feeds, while the file
 * answer joins the caller's path pieces and asks nothing more.
 */
#include "tool_library/output_device_chooser.hpp"

#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"

namespace tool_library {

namespace {
using platform::toolkit::Corners;
using platform::toolkit::LineStyle;

constexpr Corners question_corners{11, 21, 15, 60};

// The answers of both questions, as the alert box numbers its buttons.
constexpr int printer_answer = 1, file_answer = 2;
constexpr int yes_answer = 1, no_answer = 2;

int ask(platform::Machine& machine, std::string_view message, std::string_view first,
        std::string_view second, std::string_view title) {
  return machine.toolkit().alert_box(LineStyle::centred, message, question_corners, first, second,
                                     "Annuler", title);
}
}  // namespace

int choose_output_device(platform::Machine& machine, std::string& device, std::string& line_ending,
                         std::string_view title, std::string_view path_tail,
                         std::string_view path_head) {
  line_ending = carriage_return_line_feed;
  const int answer =
      ask(machine, "|P\x82riph\x82rique de sortie", "Imprimante", "Fichier", title);  // é é
  if (answer == printer_answer) {
    device = printer_device;
    const int feed = ask(machine, "|Retour chariot avec saut de ligne", "Oui", "Non", title);
    if (feed == yes_answer)
      return output_device_chosen;
    // Only this answer replaces the line ending set at the start; any result other than the two
    // buttons falls through to cancelled.
    if (feed == no_answer) {
      line_ending = carriage_return_alone;
      return output_device_chosen;
    }
    return output_device_cancelled;
  }
  if (answer == file_answer) {
    // The head goes first although it is the last parameter: "C:\" and "A.TXT" give "C:\A.TXT".
    device = std::string(path_head) + std::string(path_tail);
    return output_device_chosen;
  }
  return output_device_cancelled;
}

}  // namespace tool_library
