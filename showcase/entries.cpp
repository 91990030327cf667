#include "showcase/entries.hpp"

namespace showcase {

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = {
  };
  return all;
}

}  // namespace showcase
