#pragma once
// A DOS path resolved to the folder of its last name, as the DOS services and the file
// statements both take it.
#include <string>

#include "platform/dos/dos.hpp"
#include "platform/dos/dos_path.hpp"
#include "platform/dos/folder_index.hpp"

namespace platform::dos {

struct Dos::Place {
  int drive = 0;
  DirectoryPlace folder;
  std::string name;  // the path's last name, possibly empty or with wildcards
  // The folder held open by the kept walk that found it as it was, if one did.
  ReachedFolder reached;
};

}  // namespace platform::dos
