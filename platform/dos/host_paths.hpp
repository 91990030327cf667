#pragma once
// Host paths as text: a walk joins one name at each step, which a std::filesystem::path would
// split into parts again.
#include <string>
#include <string_view>

namespace platform::dos {

// The host path of entry `name` of the host folder `folder`.
std::string host_entry_path(std::string_view folder, std::string_view name);

// The last name of a host path.
std::string_view host_file_name(std::string_view path);

}  // namespace platform::dos
