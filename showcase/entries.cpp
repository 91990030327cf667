#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"normalise-date", "TEXT", run_normalise_date},
  };
  return all;
}

}  // namespace showcase
