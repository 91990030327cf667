#include "tool_library/file_chooser/directory.hpp"

#include "platform/dos/dos.hpp"
#include "platform/machine/machine.hpp"

namespace tool_library {

bool current_drive_ready(platform::Machine& machine) {
  auto& dos = machine.dos();
  return dos.drive_ready(dos.get_current_disk());
}

std::string current_directory_text(platform::Machine& machine) {
  auto& dos = machine.dos();
  // On DOS the read raised "Disk not ready" and nothing caught it; asking first keeps the
  // chooser open on the root of the drive, whose list is then empty.
  if (!current_drive_ready(machine))
    return {static_cast<char>('A' + dos.get_current_disk()), ':', '\\'};
  return dos.get_current_directory();
}

void restore_directory(platform::Machine& machine, const std::string& directory) {
  auto& dos = machine.dos();
  // The drive existed when the chooser opened, so it can be made current again; its directory
  // may be gone with its medium, and a failed change leaves the drive where it stands.
  dos.change_drive(directory.front());
  dos.change_directory(directory);
}

}  // namespace tool_library
