// showcase alert MESSAGE [LABEL1..LABEL3] [--title TITLE]: an alert box sized to its message and
// buttons and centred on the screen; prints answer=N.
#include <optional>
#include <string>
#include <vector>

#include "showcase/arguments.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"

namespace showcase {

namespace {
constexpr std::size_t max_labels = 3;
}  // namespace

int run_alert(platform::Machine& machine, Session& session,
              const std::vector<std::string>& arguments, Output& out) {
  const auto parsed = parse_entry_arguments(arguments);
  if (!parsed || parsed->positional.empty() || parsed->positional.size() > 1 + max_labels)
    return usage_error;
  const std::vector<std::string>& positional = parsed->positional;
  set_up_desktop(machine);
  const std::optional<std::size_t> chosen = session.tools(machine).alert(
      positional.front(),
      {.buttons = {positional.begin() + 1, positional.end()}, .title = parsed->title.value_or("")});
  // The buttons as the toolkit numbers them, 0 for a cancel.
  out.number("answer", chosen ? static_cast<long long>(*chosen) + 1 : 0);
  return chosen ? gave_result : cancelled;
}

}  // namespace showcase
