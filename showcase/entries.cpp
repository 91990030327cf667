#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"normalise-date", "TEXT", run_normalise_date},
      {"republican-calendar", "", run_republican_calendar},
  };
  return all;
}

}  // namespace showcase
