#pragma once
// The file chooser's reads and changes of the current drive and directory. A drive whose medium
// was taken out while the chooser is open must not end the program: its current directory
// cannot be read, so the chooser stands at its root.
#include <string>

namespace platform {
class Machine;
}

namespace tool_library {

// Whether the current drive can be read.
bool current_drive_ready(platform::Machine& machine);

// The current directory text, "C:\WORK", or the root, "A:\", of a current drive that is not
// ready.
std::string current_directory_text(platform::Machine& machine);

// Makes the drive of `directory` ("C:\WORK") current again and changes to the directory; a
// directory that can no longer be reached is left as it is.
void restore_directory(platform::Machine& machine, const std::string& directory);

}  // namespace tool_library
