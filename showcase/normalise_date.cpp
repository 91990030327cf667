// showcase normalise-date TEXT: the date text of TEXT, and TEXT as the normaliser rewrote it.
#include "platform/cp437.hpp"
#include "showcase/entries.hpp"
#include "tool_library/date_normaliser.hpp"

namespace showcase {

int run_normalise_date(platform::Machine&, Session&, const std::vector<std::string>& arguments,
                       Output& out) {
  // Several words are one text, so the date need not be quoted: normalise-date 12 Jan 1850.
  std::string joined;
  for (const auto& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
  // The shell hands UTF-8; the normaliser reads code page 437 bytes.
  std::string text = platform::utf8_to_cp437(joined);
  const std::string date = tool_library::normalise_date(text);
  out.text("date", date);
  out.text("text", text);
  return 0;
}

}  // namespace showcase
