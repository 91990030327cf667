#pragma once
// The file chooser's three options. They outlive one opening of the chooser: whoever runs the
// chooser keeps one of these for the whole run and passes it to every opening.
namespace tool_library {

struct FileChooserOptions {
  bool sorted = false;     // "Trié": files and directories each in byte order
  bool long_view = false;  // "Long": whole entry lines, one a row
  bool all_files = false;  // "Tout": hidden and system files too
};

}  // namespace tool_library
