#pragma once
// Runs a whole find first / find next search, for tests that look at what a search returns.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"

namespace dos_test {

// The mask that finds every entry but the volume label.
inline constexpr std::uint8_t every_entry = platform::dos::attribute::hidden |
                                            platform::dos::attribute::system |
                                            platform::dos::attribute::directory;

struct Found {
  std::string name;
  std::uint8_t attribute;
  friend bool operator==(const Found&, const Found&) = default;
};

inline std::vector<Found> find_all(platform::dos::Dos& dos, std::string_view pattern,
                                   std::uint8_t mask) {
  std::vector<Found> found;
  platform::dos::FindData data;
  for (auto error = dos.find_first(pattern, mask, data); error == platform::dos::DosError::none;
       error = dos.find_next(data))
    found.push_back({data.name, data.attribute});
  return found;
}

inline std::vector<std::string> names_of(const std::vector<Found>& found) {
  std::vector<std::string> names;
  for (const auto& entry : found) names.push_back(entry.name);
  return names;
}

}  // namespace dos_test
