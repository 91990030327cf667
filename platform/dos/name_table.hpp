#pragma once
// Which spellings one host folder holds of each plain name (see short_names.hpp), from one read
// of it: enough to tell that a plain name is not there without looking further, and which
// spellings to look at when it may be. Memory stays at a few bytes a name: each plain-shaped
// entry is kept as a 32-bit key (a hash of its DOS name, and how it is spelt); only mixed-case
// spellings are kept whole, as they cannot be made again from the DOS name. Entries DOS never
// sees (pipes, sockets, devices) are left out; links are in, their status tells.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/folder_stream.hpp"

namespace platform::dos {

class NameTable {
 public:
  // Reads what is left of `stream`.
  static NameTable read(FolderStream& stream);

  // The spellings of the plain name `dos_name` (an upper-case DOS name) the folder may hold, in
  // the order in which they keep it: the name itself when an upper-case spelling may be there,
  // its lower-case form when one may be, then the mixed-case spellings in byte order. A
  // spelling given may still be missing (keys can collide), so each is to be looked at.
  struct Spellings {
    bool upper = false;
    bool lower = false;
    std::span<const std::pair<std::string, std::string>> mixed;  // DOS name and spelling
    bool empty() const { return !upper && !lower && mixed.empty(); }
  };
  Spellings spellings(std::string_view dos_name) const;

 private:
  std::vector<std::uint32_t> keys_;                         // sorted
  std::vector<std::pair<std::string, std::string>> mixed_;  // DOS name and spelling, sorted
};

}  // namespace platform::dos
