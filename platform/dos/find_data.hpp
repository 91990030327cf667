#pragma once
// The find data that find first fills and find next refills (DOS's disk transfer area).
#include <cstdint>
#include <memory>
#include <string>

namespace platform::dos {

class Search;

struct FindData {
  // DOS's search state: the caller leaves it alone between find first and find next. Each
  // FindData carries its own, so two searches can interleave.
  std::shared_ptr<Search> search;
  std::uint8_t attribute = 0;
  // Bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2.
  std::uint16_t time = 0;
  // Bits 15-9 years since 1980, 8-5 month, 4-0 day.
  std::uint16_t date = 0;
  // At most 2,147,483,647: a larger host file reports that, so no size reads as negative.
  std::int32_t size = 0;
  // The 8.3 name in upper case, at most 12 characters ("README", "LETTREA.HTM", "..").
  std::string name;
};

}  // namespace platform::dos
