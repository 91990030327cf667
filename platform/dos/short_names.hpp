#pragma once
// DOS 8.3 names of host entries, and the host entry a DOS name stands for: the one place for
// short-name generation and case-insensitive lookup.
//
// A host name that is a valid 8.3 name apart from case shows as itself in upper case. Every
// other name gets a hash-based short name (two characters of the name, "~", five hash digits,
// and the first three characters of its extension), so it is the same in every run and does
// not depend on what else the folder holds. When two host names differ only in case, the one
// in upper case (else the one in lower case) keeps the plain name and the other gets a hash.
//
// Within a folder every short name is unique. Hashes can collide: then, taking the colliding
// host names in byte order (never the folder's own order), the first keeps the hashed name
// unless a host entry holds that name as its plain one, and each other takes the first of its
// second hashes that no entry of the folder has; so the names stay the same for as long as
// the folder's names do.
#include <sys/stat.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/drive.hpp"
#include "platform/dos/fcb_name.hpp"
#include "platform/dos/folder_index.hpp"

namespace platform::dos {

// The characters that may stand in a DOS file name: upper-case letters, digits and the
// punctuation DOS allows. A table, as every character of every name asks.
inline constexpr auto dos_name_characters = [] {
  std::array<bool, 256> allowed{};
  for (char c = 'A'; c <= 'Z'; ++c) allowed[static_cast<unsigned char>(c)] = true;
  for (char c = '0'; c <= '9'; ++c) allowed[static_cast<unsigned char>(c)] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) allowed[static_cast<unsigned char>(c)] = true;
  return allowed;
}();

constexpr bool dos_name_character(char c) {
  return dos_name_characters[static_cast<unsigned char>(c)];
}

// The upper-case form of a host name that is a valid 8.3 name apart from case.
std::optional<std::string> plain_short_name(std::string_view host_name);

// The hash-based short name of a host name; a `tie` above 0 gives its second hashes, the
// same shape with other digits.
std::string hashed_short_name(std::string_view host_name, unsigned tie = 0);

// The short names of the entries of one folder. The folder is read whole only when a hashed
// name must be checked against the others.
class FolderShortNames {
 public:
  // `folder_fd` is borrowed: it stays open while this is used.
  explicit FolderShortNames(int folder_fd) : folder_fd_(folder_fd) {}

  // The short name of entry `host_name` ("." and ".." stay).
  std::string of(std::string_view host_name);

 private:
  void read_folder();

  int folder_fd_;
  bool read_ = false;
  // The host names whose hashed name a collision took, and the name each has instead.
  std::map<std::string, std::string, std::less<>> moved_;
};

// False when the entry cannot have a short name matching `pattern`; no disk access, so a
// search can pass over entries cheaply and ask `short_name` only for the candidates.
bool may_match(std::string_view host_name, const FcbName& pattern);

// The entry of a host folder that a short name stands for.
struct HostEntry {
  std::string name;
  struct stat status;  // of the entry itself: a symbolic link is not followed
};

struct NameLookup {
  std::optional<HostEntry> entry;
  // Set when nothing was found because the folder had to be read and could not be.
  bool folder_unreadable = false;
};

// The entry of `folder` whose short name is `dos_name` (an upper-case DOS name without
// wildcards), looked up as a fresh read of the folder would find it: from what `indexes` keep
// of the folder when that tells, else on the disk (where they keep what they may). A symbolic
// link that leads out of the drive's folder is not there.
NameLookup look_up_short_name(const DirectoryPlace& folder, std::string_view dos_name,
                              FolderIndexes* indexes = nullptr);

// The same, its host name alone; nullopt when there is none.
std::optional<std::string> find_host_name(const DirectoryPlace& folder, std::string_view dos_name,
                                          FolderIndexes* indexes = nullptr);

// The status of what `entry` of `folder` leads to, a symbolic link followed; nullopt for a
// link that leads nowhere or out of the drive's folder.
std::optional<struct stat> followed_status(const DirectoryPlace& folder, const HostEntry& entry);

}  // namespace platform::dos
