#include "platform/dos/short_names.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/dos/descriptor.hpp"
#include "platform/dos/drive_access.hpp"
#include "platform/dos/folder_stream.hpp"
#include "platform/dos/host_errors.hpp"
#include "platform/dos/host_paths.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

constexpr std::size_t hashed_prefix_length = 2;
constexpr std::size_t hash_digits = 5;
constexpr std::string_view hash_alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr unsigned hash_digit_bits = 5;
constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;
// What a second hash adds to the name before its number; no host name holds a NUL.
constexpr std::string_view tie_break_mark{"\0", 1};

// The field's DOS characters in upper case, the others dropped, at most `width` of them.
std::string dos_characters(std::string_view text, std::size_t width) {
  std::string out;
  for (char c : text) {
    if (out.size() == width)
      break;
    if (const char kept = dos_name_byte(c); kept != refused_in_names)
      out += kept;
  }
  return out;
}

std::uint64_t name_hash_continued(std::uint64_t hash, std::string_view text) {
  for (unsigned char c : text) hash = (hash ^ c) * fnv_prime;
  return hash;
}

std::uint64_t name_hash(std::string_view text) {
  return name_hash_continued(fnv_offset_basis, text);
}

bool same_entry(int folder_fd, const char* a, const char* b) {
  struct stat first, second;
  return fstatat(folder_fd, a, &first, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstatat(folder_fd, b, &second, AT_SYMLINK_NOFOLLOW) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether another entry, differing only in case, holds the plain name before `host_name`:
// the upper-case spelling first, then the lower-case one. A case-insensitive host file system
// answers with the entry itself, which is no rival.
bool plain_name_taken(int folder_fd, const std::string& host_name, const std::string& upper_name) {
  if (host_name == upper_name)
    return false;
  if (folder_has_entry(folder_fd, upper_name.c_str()) &&
      !same_entry(folder_fd, upper_name.c_str(), host_name.c_str()))
    return true;
  const std::string lower_name = lower_case(host_name);
  if (host_name == lower_name)
    return false;
  return folder_has_entry(folder_fd, lower_name.c_str()) &&
         !same_entry(folder_fd, lower_name.c_str(), host_name.c_str());
}

// The short name a host name has when no other entry takes its plain name.
std::string unrivalled_short_name(std::string_view host_name) {
  if (host_name == "." || host_name == "..")
    return std::string(host_name);
  if (auto plain = plain_short_name(host_name))
    return *plain;
  return hashed_short_name(host_name);
}

}  // namespace

std::optional<std::string> plain_short_name(std::string_view host_name) {
  const auto dot = host_name.find('.');
  const std::string_view base = host_name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : host_name.substr(dot + 1);
  if (base.empty() || base.size() > base_width || extension.size() > extension_width)
    return std::nullopt;
  if (dot != std::string_view::npos && extension.empty())
    return std::nullopt;
  std::array<char, max_name_length> name;
  for (std::size_t i = 0; i < host_name.size(); ++i) {
    name[i] = i == dot ? '.' : dos_name_byte(host_name[i]);
    if (name[i] == refused_in_names)
      return std::nullopt;
  }
  return std::string(name.data(), host_name.size());
}

std::string hashed_short_name(std::string_view host_name, unsigned tie) {
  std::string_view stem = host_name;
  while (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
  const auto dot = stem.rfind('.');
  std::string name = dos_characters(stem.substr(0, dot), hashed_prefix_length);
  name += '~';
  std::uint64_t hash = name_hash(host_name);
  if (tie > 0)
    hash = name_hash_continued(hash, std::string(tie_break_mark) + std::to_string(tie));
  for (std::size_t i = 0; i < hash_digits; ++i, hash >>= hash_digit_bits)
    name += hash_alphabet[hash % hash_alphabet.size()];
  if (dot != std::string_view::npos) {
    const std::string extension = dos_characters(stem.substr(dot + 1), extension_width);
    if (!extension.empty())
      name += "." + extension;
  }
  return name;
}

std::string FolderShortNames::of(std::string_view host_name) {
  if (host_name == "." || host_name == "..")
    return std::string(host_name);
  auto plain = plain_short_name(host_name);
  if (plain && !plain_name_taken(folder_fd_, std::string(host_name), *plain))
    return std::move(*plain);
  if (!read_)
    read_folder();
  if (const auto found = moved_.find(host_name); found != moved_.end())
    return found->second;
  return hashed_short_name(host_name);
}

// Sorts out the folder's collisions once, from all of its names: which plain names are held,
// which hashed names several entries share, and where each one that gives way goes.
void FolderShortNames::read_folder() {
  read_ = true;
  FolderStream stream(
      checked_descriptor(openat(folder_fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  std::vector<std::string> plain_shaped;
  std::vector<std::pair<std::string, std::string>> hashed;  // hashed name, host name
  while (const auto entry = stream.next()) {
    if (*entry == "." || *entry == "..")
      continue;
    if (plain_short_name(*entry))
      plain_shaped.emplace_back(*entry);
    else
      hashed.emplace_back(hashed_short_name(*entry), *entry);
  }
  // The names read are the folder's own spellings, so a rival in case is one of them (and has
  // a plain shape too).
  const std::unordered_set<std::string_view> spellings(plain_shaped.begin(), plain_shaped.end());
  const auto rival_listed = [&](const std::string& host_name, const std::string& upper_name) {
    if (host_name == upper_name)
      return false;
    if (spellings.count(upper_name))
      return true;
    const std::string lower_name = lower_case(host_name);
    return host_name != lower_name && spellings.count(lower_name) > 0;
  };
  std::unordered_set<std::string> kept_plain;
  for (const auto& host_name : plain_shaped) {
    auto plain = *plain_short_name(host_name);
    if (rival_listed(host_name, plain))
      hashed.emplace_back(hashed_short_name(host_name), host_name);
    else
      kept_plain.insert(std::move(plain));
  }
  std::sort(hashed.begin(), hashed.end());
  // No name is given twice, nor one that a plain name kept or any entry's first hash holds.
  std::unordered_set<std::string> given;
  const auto free = [&](const std::string& name) {
    const auto first_hash = std::lower_bound(
        hashed.begin(), hashed.end(), name,
        [](const auto& pair, const std::string& wanted) { return pair.first < wanted; });
    return !kept_plain.count(name) && !given.count(name) &&
           (first_hash == hashed.end() || first_hash->first != name);
  };
  for (auto run = hashed.begin(); run != hashed.end();) {
    const auto run_end =
        std::find_if(run, hashed.end(), [&](const auto& pair) { return pair.first != run->first; });
    // Within the run the host names are in byte order; the first keeps the name if it can.
    for (auto entry = kept_plain.count(run->first) ? run : run + 1; entry < run_end; ++entry) {
      std::string name;
      for (unsigned tie = 1; name.empty() || !free(name); ++tie)
        name = hashed_short_name(entry->second, tie);
      given.insert(name);
      moved_.emplace(entry->second, std::move(name));
    }
    run = run_end;
  }
}

bool may_match(std::string_view host_name, const FcbName& pattern) {
  if (auto plain = plain_short_name(host_name); plain && fcb_matches(pattern, fcb_name(*plain)))
    return true;
  // A hashed name has its "~" within the first three characters; a pattern with neither "~"
  // nor "?" there spares the hash.
  const auto hash_mark = pattern.begin() + hashed_prefix_length + 1;
  if (std::none_of(pattern.begin(), hash_mark, [](char c) { return c == '~' || c == '?'; }))
    return false;
  // A collision may have given the entry one of its second hashes: only the digits differ.
  const auto hashed = fcb_name(hashed_short_name(host_name));
  const auto digits = std::find(hashed.begin(), hashed.end(), '~') + 1;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = hashed.begin() + i >= digits && hashed.begin() + i < digits + hash_digits;
    if (pattern[i] != '?' && pattern[i] != hashed[i] && !digit)
      return false;
  }
  return true;
}

NameLookup look_up_short_name(const DirectoryPlace& folder, std::string_view dos_name,
                              FolderIndexes* indexes) {
  // A link that leads out of the drive (or nowhere) is no entry of it.
  const auto there = [&](HostEntry entry) -> NameLookup {
    if (S_ISLNK(entry.status.st_mode) && !followed_status(folder, entry))
      return {};
    return {std::move(entry)};
  };
  // The entry an index named; `at` the folder's descriptor, or AT_FDCWD for the folder's path.
  const auto indexed = [&](const IndexAnswer& answer, int at) -> NameLookup {
    if (!answer.host_name)
      return {};
    const std::string joined =
        at == AT_FDCWD ? host_entry_path(folder.host, *answer.host_name) : std::string();
    const char* path = at == AT_FDCWD ? joined.c_str() : answer.host_name->c_str();
    struct stat status;
    if (fstatat(at, path, &status, AT_SYMLINK_NOFOLLOW) != 0)
      return {};
    return there({*answer.host_name, status});
  };
  // A folder kept as it was read answers without being opened: the walk that led here checked
  // that it lies within the drive.
  if (indexes)
    if (const auto answer = indexes->kept(folder.host, dos_name); answer.known)
      return indexed(answer, answer.vouched_fd >= 0 ? answer.vouched_fd : AT_FDCWD);
  // The folder a walk has just vouched for is open already.
  const int vouched = indexes ? indexes->vouched_fd(folder.host) : -1;
  const Descriptor opened(
      vouched >= 0 ? -1
                   : open_in_drive(folder.root, folder.host, O_PATH | O_DIRECTORY | O_CLOEXEC));
  const int folder_fd = vouched >= 0 ? vouched : opened.get();
  if (folder_fd < 0)
    return {std::nullopt, true};
  // Most names are there under their own spelling or in lower case, which a stat finds
  // without reading the folder. Neither spelling has a rival here: the upper-case one always
  // keeps its plain name, the lower-case one does once the upper-case one is not there.
  if (unrivalled_short_name(dos_name) == dos_name) {
    const std::string lower_name = lower_case(dos_name);
    for (const std::string& spelling : {std::string(dos_name), lower_name}) {
      struct stat status;
      if (fstatat(folder_fd, spelling.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return there({spelling, status});
      if (lower_name == dos_name)
        break;
    }
  }
  // Only another mixed-case spelling, or a name whose hashed short name this is, is left.
  if (indexes)
    if (const auto answer = indexes->read(folder.host, folder_fd, dos_name); answer.known)
      return indexed(answer, folder_fd);
  FolderStream stream(
      checked_descriptor(openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  if (!stream.is_open())
    return {std::nullopt, true};
  FolderShortNames names(stream.fd());
  const FcbName wanted = fcb_name(dos_name);
  while (auto entry = stream.next()) {
    if (*entry == "." || *entry == ".." || !may_match(*entry, wanted) ||
        names.of(*entry) != dos_name)
      continue;
    HostEntry found{std::string(*entry), {}};
    if (fstatat(stream.fd(), found.name.c_str(), &found.status, AT_SYMLINK_NOFOLLOW) == 0)
      return there(std::move(found));
  }
  return {};
}

std::optional<std::string> find_host_name(const DirectoryPlace& folder, std::string_view dos_name,
                                          FolderIndexes* indexes) {
  auto found = look_up_short_name(folder, dos_name, indexes);
  if (!found.entry)
    return std::nullopt;
  return std::move(found.entry->name);
}

std::optional<struct stat> followed_status(const DirectoryPlace& folder, const HostEntry& entry) {
  if (!S_ISLNK(entry.status.st_mode))
    return entry.status;
  return status_in_drive(folder.root, host_entry_path(folder.host, entry.name), true);
}

}  // namespace platform::dos
