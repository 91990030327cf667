#pragma once
// The DOS name of every entry of one host folder, from one read of it, under the rule of
// short_names.hpp: what a search lists, and the one way from a hashed name to its entry. The
// host names are kept in the folder's order in blocks (a name and two bytes each), so a folder
// of any size costs one allocation in a few thousand names; what sorting the names for the rule
// takes is freed once it is done.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/folder_stream.hpp"
#include "platform/dos/short_names.hpp"

namespace platform::dos {

class FolderNames {
 public:
  // Whether DOS sees the entry `host_name`, a link or of unknown type: asked only of the
  // entries whose names depend on it.
  using Seen = std::function<bool(std::string_view host_name)>;

  // Reads what is left of `stream`.
  static FolderNames read(FolderStream& stream, const Seen& seen);

  struct Entry {
    std::string_view host_name;
    unsigned char type;  // as the folder gave it
    std::uint32_t index;
  };
  // Where a walk through the entries stands.
  struct Position {
    std::size_t block = 0;
    std::size_t offset = 0;
    std::uint32_t index = 0;
  };
  // The entry at `position`, moving it on; nullopt after the last.
  std::optional<Entry> next(Position& position) const;

  ShortName dos_name(const Entry& entry) const;
  // The entry with that DOS name, or that host name.
  std::optional<Entry> find(std::string_view dos_name) const;
  std::optional<Entry> find_host(std::string_view host_name) const;

  // Whether a name depends on where a link leads, which can change with the folder unchanged.
  bool asked_links() const { return asked_links_; }

 private:
  void add(std::string_view host_name, unsigned char type);
  // The entries `indexes` (sorted), in that order.
  std::vector<Entry> entries(const std::vector<std::uint32_t>& indexes) const;
  // Each takes keys of DOS names with the entries' indexes (folder_names.cpp).
  void settle_plain_names(std::vector<std::uint64_t>& plain, std::vector<std::uint64_t>& holders,
                          std::vector<std::uint64_t>& hashed, const Seen& seen);
  void settle_hashed_names(std::vector<std::uint64_t>& hashed,
                           const std::vector<std::uint64_t>& holders, const Seen& seen);
  bool seen_entry(const Entry& entry, const Seen& seen);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::size_t> block_used_;
  std::uint32_t count_ = 0;
  // Entries whose plain name another spelling keeps, and those a collision moved to a second
  // hash, each sorted by index.
  std::vector<std::uint32_t> demoted_;
  std::vector<std::pair<std::uint32_t, ShortName>> moved_;
  bool asked_links_ = false;
};

}  // namespace platform::dos
