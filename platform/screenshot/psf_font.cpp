/*
 * Reads a PSF1 console font, gzipped or plain, into a glyph height and a bitmap. The header comes
 * first because its height byte decides how many bitmap bytes to ask for; whatever follows the
 * glyphs is left unread.
 */
#include "platform/screenshot/psf_font.hpp"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/errors.hpp"

namespace platform::screenshot {

namespace {
constexpr std::array<std::uint8_t, 2> psf1_magic = {0x36, 0x04};
constexpr int psf1_header_size = 4;
constexpr int height_offset = 3;

struct GzClose {
  void operator()(gzFile file) const { gzclose(file); }
};
using GzFile = std::unique_ptr<gzFile_s, GzClose>;

// gzread passes a file that is not compressed through as it is, so either form reads here.
void read_exactly(gzFile file, std::uint8_t* into, unsigned size, const std::string& path) {
  const int got = gzread(file, into, size);
  if (got < 0) {
    // Z_ERRNO means the file system failed and errno holds the reason; for other codes zlib has
    // its own text.
    int code = 0;
    const char* message = gzerror(file, &code);
    throw FontError(path + ": " + (code == Z_ERRNO ? std::strerror(errno) : message));
  }
  // At the end of the file gzread returns a smaller count, not an error.
  if (static_cast<unsigned>(got) != size)
    throw FontError(path + ": the font is cut short");
}
}  // namespace

PsfFont read_psf_font(const std::string& path) {
  // gzopen can fail without setting errno, so an older value must not be taken for the reason.
  errno = 0;
  GzFile file(gzopen(path.c_str(), "rb"));
  // The font is there, the process has no descriptor to read it with.
  if (!file && (errno == EMFILE || errno == ENFILE))
    throw RuntimeError(ErrorKind::too_many_files);
  if (!file)
    throw FontError(path + ": " + (errno ? std::strerror(errno) : "cannot be opened"));

  std::array<std::uint8_t, psf1_header_size> header{};
  read_exactly(file.get(), header.data(), header.size(), path);
  if (header[0] != psf1_magic[0] || header[1] != psf1_magic[1])
    throw FontError(path + ": not a PSF1 console font");
  PsfFont font;
  font.height = header[height_offset];
  if (font.height == 0)
    throw FontError(path + ": the font has glyphs of no height");
  // A glyph row is one byte, so a height of 16 takes 16 bytes a glyph.
  font.bitmap.resize(static_cast<std::size_t>(psf_glyph_count) * font.height);
  read_exactly(file.get(), font.bitmap.data(), static_cast<unsigned>(font.bitmap.size()), path);
  return font;
}

}  // namespace platform::screenshot
