#include "tool_library/drive_services.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "platform/letter_case.hpp"
#include "platform/machine/machine.hpp"
#include "tool_library/disk_error_prompt.hpp"

namespace tool_library {

namespace {

constexpr int first_counted_drive = 3;  // C:, in get free disk space's numbering (1 = A:)
constexpr int last_drive = platform::dos::drive_letters;
constexpr int default_drive = 0;
constexpr char first_letter = 'A';
constexpr char path_separator = '\\';
constexpr char drive_separator = ':';
constexpr std::size_t drive_text_length = 2;  // "C:"
constexpr int drive_code_offset = 64;         // "A" is 65, drive 1
constexpr int dl_mask = 0xFF;

// The current drive as letter and colon. Taken from get current disk, never from the current
// directory text: reading that fails once the current drive's disk is gone, and nothing would
// catch the error.
std::string current_drive_text(platform::Machine& machine) {
  return {static_cast<char>(first_letter + machine.dos().get_current_disk()), drive_separator};
}

// Steps 2 and 3 of select drive: the drive made current, then its current directory read for
// the drive text. Their run-time errors are the only ones the system catches: on any of them
// select drive asks the user instead of ending the program.
std::optional<std::string> try_select(platform::Machine& machine, const std::string& drive) {
  try {
    auto& dos = machine.dos();
    if (!drive.empty())
      dos.change_drive(drive.front());
    return dos.get_current_directory().substr(0, drive_text_length);
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

std::int16_t drive_count(platform::Machine& machine) {
  int drive = first_counted_drive;
  for (; drive <= last_drive; ++drive) {
    platform::dos::FreeSpaceRegisters registers;
    registers.dx = static_cast<std::uint16_t>(drive);
    machine.dos().get_free_disk_space(registers);
    // An invalid drive leaves DX as it came in.
    if (registers.dx == drive)
      break;
  }
  return static_cast<std::int16_t>(drive - first_counted_drive);
}

void walk_directory_path(platform::Machine& machine, std::string& path) {
  if (path.find(drive_separator) != std::string::npos)
    return;
  auto& dos = machine.dos();
  std::string rest = path;
  if (!rest.empty() && rest.front() == path_separator) {
    dos.change_directory(std::string(1, path_separator));
    rest.erase(0, 1);
  }
  rest += path_separator;
  while (rest.size() > 1) {
    const auto end = rest.find(path_separator);
    // A component DOS refuses leaves the walk where it stands; the next one goes on from there.
    dos.change_directory(rest.substr(0, end));
    rest.erase(0, end + 1);
  }
  path = dos.get_current_directory().substr(drive_text_length);
}

std::int16_t select_drive(platform::Machine& machine, std::string& drive) {
  const std::string remembered = current_drive_text(machine);
  // The retry point: "Recommencer" tries the same drive again.
  for (;;) {
    if (auto selected = try_select(machine, drive)) {
      drive = *selected;
      return drive_selected;
    }
    if (!disk_error_prompt(machine))
      break;
  }
  machine.dos().change_drive(remembered.front());
  drive = remembered;
  return drive_given_up;
}

std::int32_t free_disk_space(platform::Machine& machine, std::string_view path) {
  platform::dos::FreeSpaceRegisters registers;
  int drive = default_drive;
  // The character's code less 64 goes to DL as it comes: "@:" is 0, the default drive, and a
  // code below "@" wraps round to a drive number DOS does not have.
  if (path.size() >= drive_text_length && path[1] == drive_separator)
    drive = static_cast<unsigned char>(platform::upper_case(path[0])) - drive_code_offset;
  registers.dx = static_cast<std::uint16_t>(drive & dl_mask);
  machine.dos().get_free_disk_space(registers);
  return free_space_bytes(registers);
}

std::int32_t free_space_bytes(const platform::dos::FreeSpaceRegisters& registers) {
  // Three 16-bit factors can pass 32 bits: the count stops at the largest a 32-bit size holds
  // rather than overflow. An invalid drive leaves BX and CX at 0, so the product is 0.
  const std::int64_t bytes = std::int64_t{registers.ax} * registers.cx * registers.bx;
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tool_library
