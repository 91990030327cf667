#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
      {"normalise-date", "TEXT", run_normalise_date},
      {"output-device", "HEAD TAIL [--title TITLE]", run_output_device},
      {"quit-confirmation", "", run_quit_confirmation},
  };
  return all;
}

}  // namespace showcase
