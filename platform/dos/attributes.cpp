#include "platform/dos/attributes.hpp"

#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/dos/host_paths.hpp"

namespace platform::dos {

namespace {

// The call's number is the same on every architecture that numbers its calls in common.
#if defined(SYS_getxattrat)
#define getxattrat_call SYS_getxattrat
#elif defined(__x86_64__) || defined(__aarch64__)
#define getxattrat_call 464
#endif

constexpr std::size_t max_value_size = 256;
constexpr std::uint16_t first_binary_version = 3;
constexpr std::uint16_t last_binary_version = 5;
constexpr std::uint32_t attribute_valid_flag = 0x1;
constexpr mode_t write_permissions = S_IWUSR | S_IWGRP | S_IWOTH;

std::uint32_t little_endian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

std::optional<std::uint32_t> hex_text(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// Asks the extended attribute of entry `name` of the folder open as `folder_fd`, as getxattr
// would of its path, without walking the path again (Linux 6.13); -1 with ENOSYS before that.
ssize_t folder_entry_attribute(int folder_fd, const char* name, char* value, std::size_t size) {
#ifdef getxattrat_call
  struct {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
  } arguments{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0};
  return syscall(getxattrat_call, folder_fd, name, 0, dos_attribute_name, &arguments,
                 sizeof arguments);
#else
  (void)folder_fd, (void)name, (void)value, (void)size;
  errno = ENOSYS;
  return -1;
#endif
}

// The raw user.DOSATTRIB value, nullopt when the entry has none; asked through the folder that
// holds it when that is open (`folder_fd` >= 0).
std::optional<std::string> stored_attribute_value(const char* host_path, int folder_fd = -1) {
  std::array<char, max_value_size> value;
  ssize_t size = -1;
  if (folder_fd >= 0)
    size = folder_entry_attribute(folder_fd, std::string(host_file_name(host_path)).c_str(),
                                  value.data(), value.size());
  if (folder_fd < 0 || (size < 0 && errno == ENOSYS))
    size = getxattr(host_path, dos_attribute_name, value.data(), value.size());
  if (size < 0)
    return std::nullopt;
  return std::string(value.data(), static_cast<std::size_t>(size));
}

bool store_attribute_value(const char* host_path, std::string_view value) {
  return setxattr(host_path, dos_attribute_name, value.data(), value.size(), 0) == 0;
}

// Puts back what stored_attribute_value read: the value, or no value at all.
void restore_attribute_value(const char* host_path, const std::optional<std::string>& value) {
  if (value)
    store_attribute_value(host_path, *value);
  else
    removexattr(host_path, dos_attribute_name);
}

}  // namespace

std::optional<std::uint32_t> parse_dos_attribute_value(std::string_view value) {
  const auto nul = value.find('\0');
  const std::string_view text = value.substr(0, nul);
  // Samba's binary form: the string, then version and level (16 bits each), then valid flags
  // and attributes (32 bits each).
  constexpr std::size_t binary_size = 2 + 2 + 4 + 4;
  if (nul != std::string_view::npos && value.size() >= nul + 1 + binary_size) {
    const std::size_t at = nul + 1;
    const auto version = little_endian(value, at, 2);
    if (version >= first_binary_version && version <= last_binary_version) {
      const auto valid = little_endian(value, at + 4, 4);
      if (valid & attribute_valid_flag)
        return little_endian(value, at + 8, 4);
    }
  }
  return hex_text(text);
}

std::uint8_t fallback_attributes(std::string_view host_name, bool regular_file) {
  std::uint8_t bits = 0;
  if (!host_name.empty() && host_name.front() == '.')
    bits |= attribute::hidden;
  if (regular_file)
    bits |= attribute::archive;
  return bits;
}

std::uint8_t dos_attributes(const std::string& host_path, const struct stat& status,
                            int folder_fd) {
  const bool directory = S_ISDIR(status.st_mode);
  const auto value = stored_attribute_value(host_path.c_str(), folder_fd);
  const auto stored = value ? parse_dos_attribute_value(*value) : std::nullopt;
  std::uint8_t bits = stored
                          ? static_cast<std::uint8_t>(*stored & attribute::stored)
                          : fallback_attributes(host_file_name(host_path), S_ISREG(status.st_mode));
  if (directory) {
    // A directory's write permission guards its entries, not the directory, so DOS's
    // read-only bit on a directory is only remembered, never turned into a chmod.
    bits |= attribute::directory;
  } else {
    bits = static_cast<std::uint8_t>(bits & ~attribute::read_only);
    if (!(status.st_mode & S_IWUSR))
      bits |= attribute::read_only;
  }
  return bits;
}

std::optional<std::uint8_t> read_dos_attributes(const std::filesystem::path& host_path) {
  struct stat status;
  if (stat(host_path.c_str(), &status) != 0)
    return std::nullopt;
  return dos_attributes(host_path, status);
}

bool write_dos_attributes(const std::filesystem::path& host_file, std::uint8_t attributes) {
  const char* host_path = host_file.c_str();
  struct stat status;
  if (stat(host_path, &status) != 0)
    return false;
  const std::uint8_t bits = attributes & attribute::stored;
  std::array<char, 8> text;
  const int length = std::snprintf(text.data(), text.size(), "0x%x", bits);
  // The text goes with its closing NUL, as the other programs write it.
  const std::string_view value(text.data(), static_cast<std::size_t>(length) + 1);
  if (S_ISDIR(status.st_mode))
    return store_attribute_value(host_path, value);

  // Writing user.DOSATTRIB takes write permission, which an owner lacks on a read-only file:
  // the file is made writable for the write, and read-only (if asked) only after it. Either
  // write refused, what was done is undone.
  const mode_t before = status.st_mode & 07777;
  const mode_t writable = before | S_IWUSR;
  const mode_t after = (bits & attribute::read_only) ? before & ~write_permissions : writable;
  if (writable != before && chmod(host_path, writable) != 0)
    return false;
  const auto mode_back = [&] {
    if (writable != before)
      chmod(host_path, before);
  };
  const auto previous = stored_attribute_value(host_path);
  if (!store_attribute_value(host_path, value)) {
    mode_back();
    return false;
  }
  if (after != writable && chmod(host_path, after) != 0) {
    restore_attribute_value(host_path, previous);
    mode_back();
    return false;
  }
  return true;
}

}  // namespace platform::dos
