#pragma once
// The index page writer: appends the three index sections, the footer and the closing tags to
// the site's index page, linking every letter page that exists.
#include <string_view>

namespace platform {
class Machine;
}

namespace index_updater {

// Appends the 11 lines to c:\site\INDEX.HTM and closes it; the screen colours become 9 on 7.
// Errors end the program: "Path not found" with nothing written when c:\site\ is missing,
// "Path/File access error", "Permission denied", "Too many files" at the probes or the open,
// and "Disk full" once the page has been put back as it was before the run.
void write_index_page(platform::Machine& machine);

// Whether an ordinary file (read-only and archive ones included; hidden, system, directories
// not) lies at `path`. Any refusal of the search counts as absent; a host with no descriptor
// left for it ends the program ("Too many files").
bool letter_page_present(platform::Machine& machine, std::string_view path);

}  // namespace index_updater
