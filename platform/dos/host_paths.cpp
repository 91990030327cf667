#include "platform/dos/host_paths.hpp"

namespace platform::dos {

std::string host_entry_path(std::string_view folder, std::string_view name) {
  const bool separated = folder.empty() || folder.back() == '/';
  // Sized once: the copy of the folder alone would have to grow for the rest.
  std::string path;
  path.reserve(folder.size() + (separated ? 0 : 1) + name.size());
  path += folder;
  if (!separated)
    path += '/';
  path += name;
  return path;
}

std::string_view host_file_name(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace platform::dos
