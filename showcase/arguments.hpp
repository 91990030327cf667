#pragma once
// An entry's command-line arguments: `--title TITLE` may stand anywhere. They stay as the shell
// hands them, UTF-8: the library's face takes them so.
#include <optional>
#include <string>
#include <vector>

namespace showcase {

struct EntryArguments {
  std::vector<std::string> positional;
  std::optional<std::string> title;
};

// Empty when `--title` has no text after it.
std::optional<EntryArguments> parse_entry_arguments(const std::vector<std::string>& arguments);

}  // namespace showcase
