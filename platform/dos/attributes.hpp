#pragma once
// DOS attributes of host files. Read-only is the owner's write permission on files; hidden,
// system and archive (and read-only on directories) live in the user.DOSATTRIB extended
// attribute that other DOS-facing programs on Linux share.
#include <cstdint>
#include <filesystem>

namespace platform::dos {

namespace attribute {
inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume_label = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
}  // namespace attribute

// The attribute byte of a host entry, directory bit included. Where the file system keeps no
// extended attribute, the entry's own name and kind decide (see attributes.cpp).
std::uint8_t read_dos_attributes(const std::filesystem::path& host_path, bool is_directory);

// Sets read-only, hidden, system and archive; false when the host refused the change.
bool write_dos_attributes(const std::filesystem::path& host_path, std::uint8_t attributes);

}  // namespace platform::dos
