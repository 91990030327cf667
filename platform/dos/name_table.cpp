/*
 * Boils one read of a folder down to a sorted list of 32-bit keys, with the mixed-case spellings
 * beside it, and answers lookups from those two alone. Reading and looking up build their keys
 * with the same helpers, and lookups search by halves, so both lists must be sorted first.
 */
#include "platform/dos/name_table.hpp"

#include <algorithm>
#include <array>

#include "platform/dos/radix_sort.hpp"
#include "platform/dos/seen_entries.hpp"
#include "platform/dos/short_names.hpp"

namespace platform::dos {

namespace {

constexpr std::uint32_t fnv_offset_basis = 0x811c9dc5U;
constexpr std::uint32_t fnv_prime = 0x01000193U;
// The key's low bits say how the name is spelt, the others are its hash.
constexpr std::uint32_t spelling_bits = 0x3;

// Clearing two bits leaves 30 of hash, so different names can share a key: a lookup may report a
// spelling that is absent, but does not lose one that was read.
std::uint32_t hash_of(std::string_view dos_name) {
  std::uint32_t hash = fnv_offset_basis;
  for (unsigned char c : dos_name) hash = (hash ^ c) * fnv_prime;
  return hash & ~spelling_bits;
}

std::uint32_t key_of(std::uint32_t hash, Spelling spelling) {
  return hash | static_cast<std::uint32_t>(spelling);
}

}  // namespace

NameTable NameTable::read(FolderStream& stream) {
  NameTable table;
  while (const auto entry = stream.next()) {
    if (entry->name == "." || entry->name == ".." || !may_be_seen(entry->type))
      continue;
    const auto plain = plain_short_name(entry->name);
    if (!plain)
      continue;
    const Spelling spelling = spelling_of(entry->name);
    table.keys_.push_back(key_of(hash_of(plain->view()), spelling));
    if (spelling == Spelling::mixed)
      table.mixed_.emplace_back(*plain, entry->name);
  }
  radix_sort(table.keys_);
  std::sort(table.mixed_.begin(), table.mixed_.end());
  return table;
}

NameTable::Spellings NameTable::spellings(std::string_view dos_name) const {
  // The keys of one name differ in their spelling bits alone: they lie side by side.
  const std::uint32_t hash = hash_of(dos_name);
  Spellings found;
  bool mixed = false;
  // The bare hash is also the key of the upper spelling (value 0), the lowest of its group, so the
  // search lands on the group's start.
  for (auto at = std::lower_bound(keys_.begin(), keys_.end(), hash);
       at != keys_.end() && (*at & ~spelling_bits) == hash; ++at) {
    found.upper = found.upper || *at == key_of(hash, Spelling::upper);
    found.lower = found.lower || *at == key_of(hash, Spelling::lower);
    mixed = mixed || *at == key_of(hash, Spelling::mixed);
  }
  if (mixed) {
    const auto first = std::partition_point(
        mixed_.begin(), mixed_.end(), [&](const auto& entry) { return entry.first < dos_name; });
    auto last = first;
    while (last != mixed_.end() && last->first == dos_name) ++last;
    // Points into the table's own vector, so it holds only while the table does; empty when the
    // mixed key was a collision.
    found.mixed = {first, last};
  }
  return found;
}

}  // namespace platform::dos
