/*
 * Sorts an entry's arguments in one pass into positional ones, kept in order, and a title, a later
 * title replacing an earlier one.
 */
#include "showcase/arguments.hpp"

#include <string_view>

namespace showcase {

namespace {
constexpr std::string_view title_option = "--title";
}  // namespace

std::optional<EntryArguments> parse_entry_arguments(const std::vector<std::string>& arguments) {
  EntryArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] != title_option) {
      parsed.positional.push_back(arguments[i]);
    } else if (++i < arguments.size()) {
      // Taken whatever it says, so `--title --title` gives the title `--title`.
      parsed.title = arguments[i];
    } else {
      return std::nullopt;
    }
  }
  return parsed;
}

}  // namespace showcase
