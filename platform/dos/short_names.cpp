#include "platform/dos/short_names.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/dos/folder_stream.hpp"
#include "platform/letter_case.hpp"

namespace platform::dos {

namespace {

constexpr std::size_t hashed_prefix_length = 2;
constexpr std::size_t hash_digits = 5;
constexpr std::string_view hash_alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr unsigned hash_digit_bits = 5;
constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

// The field's DOS characters in upper case, the others dropped, at most `width` of them.
std::string dos_characters(std::string_view text, std::size_t width) {
  std::string out;
  for (char c : text) {
    if (out.size() == width)
      break;
    if (dos_name_character(upper_case(c)))
      out += upper_case(c);
  }
  return out;
}

std::uint64_t name_hash(std::string_view text) {
  std::uint64_t hash = fnv_offset_basis;
  for (unsigned char c : text) hash = (hash ^ c) * fnv_prime;
  return hash;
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

}  // namespace

bool dos_name_character(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

std::optional<std::string> plain_short_name(std::string_view host_name) {
  const auto dot = host_name.find('.');
  const std::string_view base = host_name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : host_name.substr(dot + 1);
  if (base.empty() || base.size() > base_width || extension.size() > extension_width)
    return std::nullopt;
  if (dot != std::string_view::npos && extension.empty())
    return std::nullopt;
  std::string name = upper_case(host_name);
  for (std::size_t i = 0; i < name.size(); ++i)
    if (i != dot && !dos_name_character(name[i]))
      return std::nullopt;
  return name;
}

std::string hashed_short_name(std::string_view host_name) {
  std::string_view stem = host_name;
  while (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
  const auto dot = stem.rfind('.');
  std::string name = dos_characters(stem.substr(0, dot), hashed_prefix_length);
  name += '~';
  std::uint64_t hash = name_hash(host_name);
  for (std::size_t i = 0; i < hash_digits; ++i, hash >>= hash_digit_bits)
    name += hash_alphabet[hash % hash_alphabet.size()];
  if (dot != std::string_view::npos) {
    const std::string extension = dos_characters(stem.substr(dot + 1), extension_width);
    if (!extension.empty())
      name += "." + extension;
  }
  return name;
}

std::string short_name(int folder_fd, std::string_view host_name) {
  if (host_name == "." || host_name == "..")
    return std::string(host_name);
  const std::string host(host_name);
  if (auto plain = plain_short_name(host_name); plain && !plain_name_taken(folder_fd, host, *plain))
    return *plain;
  return hashed_short_name(host_name);
}

bool may_match(std::string_view host_name, const FcbName& pattern) {
  if (auto plain = plain_short_name(host_name); plain && fcb_matches(pattern, fcb_name(*plain)))
    return true;
  return fcb_matches(pattern, fcb_name(hashed_short_name(host_name)));
}

std::optional<std::string> find_host_name(const std::filesystem::path& folder,
                                          std::string_view dos_name) {
  FolderStream stream(folder);
  if (!stream.is_open())
    return std::nullopt;
  // Most names are found at once under their own spelling or in lower case; only the others
  // need the folder read.
  for (const std::string& spelling : {std::string(dos_name), lower_case(dos_name)})
    if (folder_has_entry(stream.fd(), spelling.c_str()) &&
        short_name(stream.fd(), spelling) == dos_name)
      return spelling;
  const FcbName wanted = fcb_name(dos_name);
  while (auto entry = stream.next()) {
    if (*entry == "." || *entry == ".." || !may_match(*entry, wanted))
      continue;
    if (short_name(stream.fd(), *entry) == dos_name)
      return std::string(*entry);
  }
  return std::nullopt;
}

}  // namespace platform::dos
