#include "platform/screenshot/psf_font.hpp"

#include <array>
#include <cerrno>
#include <span>

#include "platform/errors.hpp"
#include "platform/host_files.hpp"
#include "platform/outside_text.hpp"
#include "platform/screenshot/inflate.hpp"

namespace platform::screenshot {

namespace {
constexpr std::array<std::uint8_t, 2> psf1_magic = {0x36, 0x04};
constexpr std::size_t psf1_header_size = 4;
constexpr int height_offset = 3;

[[noreturn]] void bad_font(const std::string& path, const std::string& reason) {
  throw FontError(escaped_outside_text(path) + ": " + reason);
}

// The file's bytes as they are on the disk: a regular file's only, never waited for.
std::vector<std::uint8_t> read_file(const std::string& path) {
  try {
    const std::string bytes = read_regular_file(path);
    return {bytes.begin(), bytes.end()};
  } catch (const HostFileError& error) {
    // The font is there, the process has no descriptor to read it with.
    if (error.error() == EMFILE || error.error() == ENFILE)
      throw RuntimeError(ErrorKind::too_many_files);
    throw FontError(error.what());
  }
}

// A compressed font is unpacked; a plain one is read as it is.
std::vector<std::uint8_t> font_bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes = read_file(path);
  if (bytes.size() < 2 || bytes[0] != gzip_magic[0] || bytes[1] != gzip_magic[1])
    return bytes;
  try {
    return gunzip(bytes);
  } catch (const InflateError& error) {
    bad_font(path, error.what());
  }
}
}  // namespace

PsfFont read_psf_font(const std::string& path) {
  const std::vector<std::uint8_t> bytes = font_bytes(path);
  if (bytes.size() < psf1_header_size)
    bad_font(path, "the font is cut short");
  if (bytes[0] != psf1_magic[0] || bytes[1] != psf1_magic[1])
    bad_font(path, "not a PSF1 console font");
  PsfFont font;
  font.height = bytes[height_offset];
  if (font.height == 0)
    bad_font(path, "the font has glyphs of no height");
  const auto glyphs = std::span(bytes).subspan(psf1_header_size);
  const std::size_t size = static_cast<std::size_t>(psf_glyph_count) * font.height;
  if (glyphs.size() < size)
    bad_font(path, "the font is cut short");
  font.bitmap.assign(glyphs.begin(), glyphs.begin() + static_cast<long>(size));
  return font;
}

}  // namespace platform::screenshot
