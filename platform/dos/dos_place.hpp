#pragma once
// A DOS path resolved to the open folder of its last name, as the DOS services and the file
// statements both take it.
#include <string>

#include "platform/dos/open_folder.hpp"

namespace platform::dos {

struct DosPlace {
  int drive = 0;
  OpenFolder folder;
  std::string name;  // the path's last name, possibly empty or with wildcards
};

}  // namespace platform::dos
