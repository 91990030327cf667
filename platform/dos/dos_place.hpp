#pragma once
// A DOS path resolved to the folder of its last name, as the DOS services and the file
// statements both take it.
#include <memory>
#include <string>

#include "platform/dos/descriptor.hpp"
#include "platform/dos/dos.hpp"
#include "platform/dos/dos_path.hpp"

namespace platform::dos {

struct Dos::Place {
  int drive = 0;
  DirectoryPlace folder;
  std::string name;  // the path's last name, possibly empty or with wildcards
  // The folder held open by the kept walk that found it as it was, if one did.
  std::shared_ptr<const Descriptor> reached;
};

}  // namespace platform::dos
