#pragma once
// An entry's command-line arguments: the shell hands UTF-8, the dialogs read code page 437
// bytes; `--title TITLE` may stand anywhere.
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
