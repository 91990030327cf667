// showcase alert MESSAGE [LABEL1..LABEL3] [--title TITLE]: an alert box of the toolkit, sized to
// its message and buttons and centred on the screen; prints answer=N.
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/machine/machine.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "showcase/alert_layout.hpp"
#include "showcase/arguments.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"

namespace showcase {

namespace {
constexpr int max_labels = 3;

struct AlertArguments {
  std::string message;
  std::vector<std::string> labels;
  std::string title;
};

std::optional<AlertArguments> parse(const std::vector<std::string>& arguments) {
  const auto parsed = parse_entry_arguments(arguments);
  if (!parsed || parsed->positional.empty() || parsed->positional.size() > 1 + max_labels)
    return std::nullopt;
  return AlertArguments{parsed->positional.front(),
                        {parsed->positional.begin() + 1, parsed->positional.end()},
                        parsed->title.value_or("")};
}

}  // namespace

int run_alert(platform::Machine& machine, Session&, const std::vector<std::string>& arguments,
              Output& out) {
  const auto alert = parse(arguments);
  if (!alert)
    return usage_error;
  // The toolkit would show nothing and answer as if cancelled: a failure, said as one.
  if (!alert_buttons_fit(alert->labels))
    throw platform::ProgramTermination(
        "showcase: the alert box's buttons do not fit on the "
        "screen: their labels take more than " +
            std::to_string(widest_alert()) + " columns",
        cannot_be_shown);
  std::vector<std::string> labels = alert->labels;
  labels.resize(max_labels);
  set_up_desktop(machine);
  const int answer =
      machine.toolkit().alert_box(platform::toolkit::LineStyle::centred, alert->message,
                                  alert_corners(alert->message, alert->labels, alert->title),
                                  labels[0], labels[1], labels[2], alert->title);
  out.number("answer", answer);
  return answer == 0 ? cancelled : gave_result;
}

}  // namespace showcase
