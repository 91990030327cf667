#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"alert",
       "MESSAGE [LABEL1 [LABEL2 [LABEL3]]] [--title TITLE]",
       run_alert,
       {"|Voulez-vous continuer ?", "Oui", "Non", "--title", "Question"}},
      {"normalise-date", "TEXT", run_normalise_date, {"12 Jan 1850"}},
      {"republican-calendar", "", run_republican_calendar},
  };
  return all;
}

}  // namespace showcase
