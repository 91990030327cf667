#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"normalise-date", "TEXT", run_normalise_date},
      {"directory-listing", "PATTERN [MASK]", run_directory_listing},
      {"select-drive", "LETTER", run_select_drive},
      {"file-chooser", "[SEARCH_TEXT] [--title TITLE]", run_file_chooser},
  };
  return all;
}

}  // namespace showcase
