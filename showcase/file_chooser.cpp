// showcase file-chooser [SEARCH_TEXT] [--title TITLE]: the file chooser, its result text, the
// file it names, the search text it leaves and the host file the name stands for.
#include <optional>

#include "showcase/arguments.hpp"
#include "showcase/desktop.hpp"
#include "showcase/entries.hpp"

namespace showcase {

namespace {
constexpr std::string_view default_title = "Choix d'un fichier";
}  // namespace

int run_file_chooser(platform::Machine& machine, Session& session,
                     const std::vector<std::string>& arguments, Output& out) {
  const auto parsed = parse_entry_arguments(arguments);
  if (!parsed || parsed->positional.size() > 1)
    return usage_error;
  set_up_desktop(machine);
  sylvanet::tools::Tools& tools = session.tools(machine);
  const std::optional<sylvanet::tools::ChosenFile> file = tools.choose_file(
      {.search_text = parsed->positional.empty() ? "" : parsed->positional.front(),
       .title = parsed->title.value_or(std::string(default_title))});
  out.text("result", file ? file->entry_line : "");
  out.text("file", file ? file->dos_path : "");
  out.text("search_text", tools.chooser_search_text());
  out.text("host_path", file ? file->host_path.string() : "");
  return file ? gave_result : cancelled;
}

}  // namespace showcase
