#pragma once
// Host paths as text. A probe walks a folder for each name of its DOS path; a
// std::filesystem::path would split itself into parts again at each step.
#include <string>
#include <string_view>

namespace platform::dos {

// The host path of entry `name` of the host folder `folder`.
std::string host_entry_path(std::string_view folder, std::string_view name);

// The host folder that holds `folder`; "/" holds itself.
std::string host_parent_folder(std::string_view folder);

// The last name of a host path.
std::string_view host_file_name(std::string_view path);

}  // namespace platform::dos
