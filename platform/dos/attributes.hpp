#pragma once
// DOS attributes of host entries. Read-only is the owner's write permission on files; hidden,
// system and archive (and read-only on directories) live in the user.DOSATTRIB extended
// attribute that other DOS-facing programs on Linux share, so a file marked hidden by one is
// hidden for all.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

namespace attribute {
inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume_label = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
// The bits user.DOSATTRIB carries.
inline constexpr std::uint8_t stored = read_only | hidden | system | archive;
}  // namespace attribute

inline constexpr const char* dos_attribute_name = "user.DOSATTRIB";

// The attribute word of a user.DOSATTRIB value: our "0x%x" text, or Samba's binary form of
// versions 3 to 5 (an empty or hex string, 16-bit version and level, 32-bit valid flags and
// attributes, little-endian). Nullopt for a value that says nothing.
std::optional<std::uint32_t> parse_dos_attribute_value(std::string_view value);

// What an entry without the extended attribute shows: hidden when its name begins with a dot,
// archive when it is a regular file, never system.
std::uint8_t fallback_attributes(std::string_view host_name, bool regular_file);

// The attribute byte of the host entry at `host_path` whose status is `status`, directory bit
// included. `folder_fd`, when given, is the folder that holds the entry, open: the entry is then
// asked there by its name.
std::uint8_t dos_attributes(const std::string& host_path, const struct stat& status,
                            int folder_fd = -1);
// The same, looking the status up; nullopt when the entry is not there.
std::optional<std::uint8_t> read_dos_attributes(const std::filesystem::path& host_path);

// Sets read-only, hidden, system and archive (the other bits are ignored): on a file read-only
// is also its write permission. The owner of a file may set them whatever they were. False when
// the host refused, the entry then left exactly as it was.
bool write_dos_attributes(const std::filesystem::path& host_file, std::uint8_t attributes);

}  // namespace platform::dos
