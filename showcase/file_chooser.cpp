// showcase file-chooser [SEARCH_TEXT] [--title TITLE]: the file chooser, its result text, the
// file it names and the search text it leaves.
#include "tool_library/file_chooser/file_chooser.hpp"

#include "platform/padding.hpp"
#include "showcase/arguments.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"
#include "tool_library/entry_line.hpp"

namespace showcase {

namespace {
constexpr std::string_view default_title = "Choix d'un fichier";
constexpr std::size_t base_length = 8, extension_start = 9, extension_length = 3;

// The chosen file as a DOS path: the result's directory, then the entry line's base name and
// extension without their padding and without the columns that follow.
std::string chosen_file(const std::string& result) {
  const auto entry_length = static_cast<std::size_t>(tool_library::entry_line_length);
  if (result.size() < entry_length)
    return {};
  const std::string entry = result.substr(result.size() - entry_length);
  std::string file = result.substr(0, result.size() - entry_length);
  file += platform::without_trailing_spaces(entry.substr(0, base_length));
  // A copy: a view would outlive the piece it was cut from.
  const std::string extension(
      platform::without_trailing_spaces(entry.substr(extension_start, extension_length)));
  if (!extension.empty())
    (file += '.') += extension;
  return file;
}
}  // namespace

int run_file_chooser(platform::Machine& machine, Session& session,
                     const std::vector<std::string>& arguments, Output& out) {
  const auto parsed = parse_entry_arguments(arguments);
  if (!parsed || parsed->positional.size() > 1)
    return usage_error;
  std::string search_text = parsed->positional.empty() ? "" : parsed->positional.front();
  const std::string title = parsed->title.value_or(std::string(default_title));
  set_up_desktop(machine);
  const std::string result =
      tool_library::file_chooser(machine, search_text, title, session.file_chooser_options);
  out.text("result", result);
  out.text("file", chosen_file(result));
  out.text("search_text", search_text);
  return result.empty() ? cancelled : gave_result;
}

}  // namespace showcase
