#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"alert",
       "MESSAGE [LABEL...] [--title TITLE]",
       run_alert,
       {"|Voulez-vous continuer ?", "Oui", "Non", "--title", "Question"}},
      {"normalise-date", "TEXT", run_normalise_date, {"12 Jan 1850"}},
      {"output-device",
       "HEAD TAIL [--title TITLE]",
       run_output_device,
       {"C:\\LISTES\\", "NOMS.TXT", "--title", "Liste des noms"}},
      {"quit-confirmation", "", run_quit_confirmation},
      {"republican-calendar", "", run_republican_calendar},
      {"directory-listing", "PATTERN [MASK]", run_directory_listing, {"*.*", "16"}},
      // A: is rarely mapped: the disk error prompt shows.
      {"select-drive", "LETTER", run_select_drive, {"A"}},
      {"file-chooser", "[SEARCH_TEXT] [--title TITLE]", run_file_chooser},
  };
  return all;
}

}  // namespace showcase
