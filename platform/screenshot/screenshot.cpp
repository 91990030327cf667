/*
 * Loads the font that screenshots are drawn with, then for each screenshot renders the screen to
 * an image and hands it to the PNG writer.
 */
#include "platform/screenshot/screenshot.hpp"

#include "platform/errors.hpp"
#include "platform/screenshot/png_writer.hpp"
#include "platform/screenshot/screen_image.hpp"

namespace platform::screenshot {

PsfFont load_console_font(const Environment& environment) {
  std::string path = environment.get("DOS_SCREENSHOT_FONT").value_or("");
  // A variable set to an empty string counts as unset.
  if (path.empty())
    path = default_font_path;
  try {
    // Only FontError becomes a program termination; the RuntimeError for exhausted descriptors
    // passes through unchanged.
    return read_psf_font(path);
  } catch (const FontError& error) {
    throw ProgramTermination(std::string("screenshot: cannot read the console font ") +
                                 error.what() + " (the font comes with the Debian package " +
                                 font_package + ")",
                             font_missing_status);
  }
}

void write_screenshot(const std::string& path, const Screen& screen, PointerView pointer,
                      const PsfFont& font, const KeptFile& kept) {
  write_png(path, render_screen(screen, pointer, font), kept);
}

}  // namespace platform::screenshot
