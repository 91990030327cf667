#include "platform/dos/folder_names.hpp"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "platform/dos/radix_sort.hpp"
#include "platform/dos/seen_entries.hpp"

namespace platform::dos {

namespace {

// Each entry is its type byte, its name and a NUL; none spans two blocks.
constexpr std::size_t block_size = 64 * 1024;
constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

// A hash of a DOS name in the high bits and the entry's index in the low ones: sorted, the
// entries of one name lie side by side, in eight bytes an entry. Keys can collide, so what
// they group is told apart by the names themselves.
using Keyed = std::uint64_t;
constexpr unsigned index_bits = 26;
constexpr std::uint64_t index_mask = (std::uint64_t{1} << index_bits) - 1;

std::uint64_t key_of(std::string_view dos_name) {
  std::uint64_t hash = fnv_offset_basis;
  for (unsigned char c : dos_name) hash = (hash ^ c) * fnv_prime;
  return hash & ~index_mask;
}

Keyed keyed(std::uint64_t key, std::uint32_t index) {
  return key | index;
}

std::uint32_t index_of(Keyed keyed) {
  return static_cast<std::uint32_t>(keyed & index_mask);
}

std::uint64_t key_part(Keyed keyed) {
  return keyed & ~index_mask;
}

// The runs of two or more equal keys of `sorted`, as [begin, end) pairs.
std::vector<std::pair<std::size_t, std::size_t>> runs_of(const std::vector<Keyed>& sorted) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t begin = 0; begin < sorted.size();) {
    std::size_t end = begin + 1;
    while (end < sorted.size() && key_part(sorted[end]) == key_part(sorted[begin])) ++end;
    if (end - begin > 1)
      runs.emplace_back(begin, end);
    begin = end;
  }
  return runs;
}

// The entries of the runs, sorted.
std::vector<std::uint32_t> indexes_in(
    const std::vector<Keyed>& sorted,
    const std::vector<std::pair<std::size_t, std::size_t>>& runs) {
  std::vector<std::uint32_t> indexes;
  for (const auto& [begin, end] : runs)
    for (std::size_t i = begin; i < end; ++i) indexes.push_back(index_of(sorted[i]));
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

bool contains(const std::vector<std::uint32_t>& sorted, std::uint32_t index) {
  return std::binary_search(sorted.begin(), sorted.end(), index);
}

// One entry of a run, with what it is called before the rule settles it.
struct Member {
  std::uint32_t index;
  FolderNames::Entry entry;
  std::string name;
};

}  // namespace

void FolderNames::add(std::string_view host_name, unsigned char type) {
  const std::size_t size = host_name.size() + 2;
  if (blocks_.empty() || block_used_.back() + size > block_size) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(std::max(block_size, size)));
    block_used_.push_back(0);
  }
  char* at = blocks_.back().get() + block_used_.back();
  at[0] = static_cast<char>(type);
  std::memcpy(at + 1, host_name.data(), host_name.size());
  at[size - 1] = '\0';
  block_used_.back() += size;
  ++count_;
}

std::optional<FolderNames::Entry> FolderNames::next(Position& position) const {
  while (position.block < blocks_.size() && position.offset >= block_used_[position.block]) {
    ++position.block;
    position.offset = 0;
  }
  if (position.block >= blocks_.size())
    return std::nullopt;
  const char* at = blocks_[position.block].get() + position.offset;
  const std::string_view name(at + 1);
  position.offset += name.size() + 2;
  return Entry{name, static_cast<unsigned char>(at[0]), position.index++};
}

std::vector<FolderNames::Entry> FolderNames::entries(
    const std::vector<std::uint32_t>& indexes) const {
  std::vector<Entry> found;
  found.reserve(indexes.size());
  Position position;
  auto wanted = indexes.begin();
  while (wanted != indexes.end()) {
    const auto entry = next(position);
    if (!entry)
      break;
    if (entry->index == *wanted) {
      found.push_back(*entry);
      ++wanted;
    }
  }
  return found;
}

bool FolderNames::seen_entry(const Entry& entry, const Seen& seen) {
  if (entry.type == DT_REG || entry.type == DT_DIR)
    return true;
  asked_links_ = true;
  return seen(entry.host_name);
}

FolderNames FolderNames::read(FolderStream& stream, const Seen& seen) {
  FolderNames names;
  std::vector<Keyed> plain, holders, hashed;
  while (const auto entry = stream.next()) {
    if (entry->name == "." || entry->name == ".." || !may_be_seen(entry->type))
      continue;
    const std::uint32_t index = names.count_;
    names.add(entry->name, entry->type);
    if (const auto short_name = plain_short_name(entry->name)) {
      plain.push_back(keyed(key_of(short_name->view()), index));
      if (of_hashed_form(short_name->view()))
        holders.push_back(keyed(key_of(short_name->view()), index));
    } else {
      hashed.push_back(keyed(key_of(hashed_short_name(entry->name).view()), index));
    }
  }
  names.settle_plain_names(plain, holders, hashed, seen);
  names.settle_hashed_names(hashed, holders, seen);
  return names;
}

// Spellings of one plain name: the first seen in the rule's order keeps it, the others are
// demoted to hashed names (those DOS sees; the others take no name).
void FolderNames::settle_plain_names(std::vector<Keyed>& plain, std::vector<Keyed>& holders,
                                     std::vector<Keyed>& hashed, const Seen& seen) {
  radix_sort(plain, index_bits);
  const auto runs = runs_of(plain);
  const auto shared = entries(indexes_in(plain, runs));
  std::vector<Keyed>().swap(plain);
  std::vector<Member> members;
  for (const Entry& entry : shared)
    members.push_back({entry.index, entry, std::string(*plain_short_name(entry.host_name))});
  // Keys can collide: the names themselves make the groups.
  std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
    if (a.name != b.name)
      return a.name < b.name;
    return keeps_plain_name_before(a.entry.host_name, b.entry.host_name);
  });
  for (std::size_t begin = 0; begin < members.size();) {
    std::size_t end = begin + 1;
    while (end < members.size() && members[end].name == members[begin].name) ++end;
    bool kept = false;
    for (std::size_t i = begin; i < end; ++i) {
      const Member& member = members[i];
      const bool there = seen_entry(member.entry, seen);
      if (there && !kept) {
        kept = true;
        continue;
      }
      demoted_.push_back(member.index);
      if (there)
        hashed.push_back(
            keyed(key_of(hashed_short_name(member.entry.host_name).view()), member.index));
    }
    begin = end;
  }
  std::sort(demoted_.begin(), demoted_.end());
  std::erase_if(holders, [&](Keyed holder) { return contains(demoted_, index_of(holder)); });
}

// Hashed names shared by several entries, or held by a plain name: taking the entries in byte
// order of their host names, the first keeps it unless a plain name holds it, and each other
// takes the first of its second hashes that nothing else has.
void FolderNames::settle_hashed_names(std::vector<Keyed>& hashed, const std::vector<Keyed>& holders,
                                      const Seen& seen) {
  std::vector<std::uint32_t> holding;
  for (const Keyed holder : holders) holding.push_back(index_of(holder));
  std::sort(holding.begin(), holding.end());
  hashed.insert(hashed.end(), holders.begin(), holders.end());
  radix_sort(hashed, index_bits);
  const auto runs = runs_of(hashed);
  if (runs.empty())
    return;
  std::vector<Member> members;
  for (const Entry& entry : entries(indexes_in(hashed, runs))) {
    const bool holds = contains(holding, entry.index);
    members.push_back({entry.index, entry,
                       holds ? std::string(*plain_short_name(entry.host_name))
                             : std::string(hashed_short_name(entry.host_name))});
  }
  std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
    return a.name != b.name ? a.name < b.name : a.entry.host_name < b.entry.host_name;
  });
  // A name is free when no entry has it as its first hash or its plain name, nor was given it.
  std::set<std::string, std::less<>> given;
  const auto free = [&](const ShortName& name) {
    const auto key = key_of(name.view());
    const auto at = std::lower_bound(hashed.begin(), hashed.end(), keyed(key, 0));
    return (at == hashed.end() || key_part(*at) != key) && !given.contains(name.view());
  };
  for (std::size_t begin = 0; begin < members.size();) {
    std::size_t end = begin + 1;
    while (end < members.size() && members[end].name == members[begin].name) ++end;
    const bool held = std::any_of(
        members.begin() + static_cast<std::ptrdiff_t>(begin),
        members.begin() + static_cast<std::ptrdiff_t>(end),
        [&](const Member& m) { return contains(holding, m.index) && seen_entry(m.entry, seen); });
    bool first = !held;
    for (std::size_t i = begin; i < end && end - begin > 1; ++i) {
      const Member& member = members[i];
      if (contains(holding, member.index) || !seen_entry(member.entry, seen))
        continue;
      if (first) {
        first = false;
        continue;
      }
      ShortName name;
      for (unsigned tie = 1; name.length == 0 || !free(name); ++tie)
        name = hashed_short_name(member.entry.host_name, tie);
      given.emplace(name.view());
      moved_.emplace_back(member.index, name);
    }
    begin = end;
  }
  std::sort(moved_.begin(), moved_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

ShortName FolderNames::dos_name(const Entry& entry) const {
  const auto moved =
      std::lower_bound(moved_.begin(), moved_.end(), entry.index,
                       [](const auto& m, std::uint32_t index) { return m.first < index; });
  if (moved != moved_.end() && moved->first == entry.index)
    return moved->second;
  if (!contains(demoted_, entry.index))
    if (auto plain = plain_short_name(entry.host_name))
      return *plain;
  return hashed_short_name(entry.host_name);
}

std::optional<FolderNames::Entry> FolderNames::find(std::string_view dos_name) const {
  Position position;
  while (const auto entry = next(position))
    if (this->dos_name(*entry) == dos_name)
      return entry;
  return std::nullopt;
}

std::optional<FolderNames::Entry> FolderNames::find_host(std::string_view host_name) const {
  Position position;
  while (const auto entry = next(position))
    if (entry->host_name == host_name)
      return entry;
  return std::nullopt;
}

}  // namespace platform::dos
