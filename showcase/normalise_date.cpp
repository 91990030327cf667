// showcase normalise-date TEXT: the date text of TEXT, and TEXT as the normaliser rewrote it.
#include "showcase/entries.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "tool_library/date_normaliser.hpp"

namespace showcase {

int run_normalise_date(platform::Machine&, Session&, const std::vector<std::string>& arguments,
                       Output& out) {
  // Several words are one text, so the date need not be quoted: normalise-date 12 Jan 1850.
  std::string joined;
  for (const auto& argument : arguments) joined += (joined.empty() ? "" : " ") + argument;
  // The entry point itself, for what it writes back into its caller's text (the face answers a
  // value and leaves the text alone).
  std::string text = sylvanet::tools::to_cp437(joined);
  const std::string date = tool_library::normalise_date(text);
  out.text("date", sylvanet::tools::to_utf8(date));
  out.text("text", sylvanet::tools::to_utf8(text));
  return 0;
}

}  // namespace showcase
