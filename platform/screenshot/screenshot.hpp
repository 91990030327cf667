#pragma once
// PNG screenshots of the emulated screen, drawn in the VGA console font that Debian's
// console-data package ships. DOS_SCREENSHOT_FONT names another PSF1 font file instead.
#include <string>

#include "platform/environment.hpp"
#include "platform/host_files.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"
#include "platform/screenshot/psf_font.hpp"

namespace platform::screenshot {

inline constexpr const char* default_font_path = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr const char* font_package = "console-data";
inline constexpr int font_missing_status = 1;

// The console font, from DOS_SCREENSHOT_FONT or the default path. A font that cannot be read
// ends the program (ProgramTermination) with a message naming the file and the package.
PsfFont load_console_font(const Environment& environment);

// Draws the screen and puts it at `path` as PNG, never over a file `kept` names; throws
// ScreenshotError when it cannot.
void write_screenshot(const std::string& path, const Screen& screen, PointerView pointer,
                      const PsfFont& font, const KeptFile& kept = nullptr);

}  // namespace platform::screenshot
