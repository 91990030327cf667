#pragma once
// Drives and directories: drive count, walk directory path, select drive, free disk space.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/free_space.hpp"

namespace platform {
class Machine;
}

namespace tool_library {

// Select drive's answers.
inline constexpr std::int16_t drive_selected = -1;
inline constexpr std::int16_t drive_given_up = 0;

// The number of consecutive drives present from C: on (0 when C: is absent).
std::int16_t drive_count(platform::Machine& machine);

// Changes directory one component of `path` at a time ("\" first goes to the root), going on
// past the components DOS refuses, and writes the directory reached into `path` without its
// drive ("\SITE\PATRO", "\"). A path holding ":" changes nothing and stays as it is.
void walk_directory_path(platform::Machine& machine, std::string& path);

// Makes the drive of `drive`'s first letter current (an empty text keeps the current one) and
// writes it back as letter and colon, "D:". When that fails (a letter outside A to Z, a drive
// that does not exist, a disk that is not ready) the disk error prompt asks whether to try
// again; giving up makes the drive current at the call current again, writes it into `drive`
// and answers drive_given_up. drive_selected otherwise.
std::int16_t select_drive(platform::Machine& machine, std::string& drive);

// Free bytes on the drive of `path` ("A:..." to "Z:...", else the current drive); 0 for a drive
// that does not exist.
std::int32_t free_disk_space(platform::Machine& machine, std::string_view path);

// The free bytes that get free disk space answers: sectors per cluster x bytes per sector x free
// clusters, at most 2,147,483,647.
std::int32_t free_space_bytes(const platform::dos::FreeSpaceRegisters& registers);

}  // namespace tool_library
