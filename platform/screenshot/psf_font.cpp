#include "platform/screenshot/psf_font.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <span>

#include "platform/errors.hpp"
#include "platform/screenshot/inflate.hpp"

namespace platform::screenshot {

namespace {
constexpr std::array<std::uint8_t, 2> psf1_magic = {0x36, 0x04};
constexpr std::size_t psf1_header_size = 4;
constexpr int height_offset = 3;
constexpr std::size_t read_size = 16384;

// The file's bytes as they are on the disk.
std::vector<std::uint8_t> read_file(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The font is there, the process has no descriptor to read it with.
  if (file < 0 && (errno == EMFILE || errno == ENFILE))
    throw RuntimeError(ErrorKind::too_many_files);
  if (file < 0)
    throw FontError(path + ": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + read_size);
    const ssize_t got = ::read(file, bytes.data() + had, read_size);
    if (got < 0 && errno == EINTR) {
      bytes.resize(had);
      continue;
    }
    if (got < 0) {
      const int error = errno;
      ::close(file);
      throw FontError(path + ": " + std::strerror(error));
    }
    bytes.resize(had + static_cast<std::size_t>(got));
    if (got == 0)
      break;
  }
  ::close(file);
  return bytes;
}

// A compressed font is unpacked; a plain one is read as it is.
std::vector<std::uint8_t> font_bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes = read_file(path);
  if (bytes.size() < 2 || bytes[0] != gzip_magic[0] || bytes[1] != gzip_magic[1])
    return bytes;
  try {
    return gunzip(bytes);
  } catch (const InflateError& error) {
    throw FontError(path + ": " + error.what());
  }
}
}  // namespace

PsfFont read_psf_font(const std::string& path) {
  const std::vector<std::uint8_t> bytes = font_bytes(path);
  if (bytes.size() < psf1_header_size)
    throw FontError(path + ": the font is cut short");
  if (bytes[0] != psf1_magic[0] || bytes[1] != psf1_magic[1])
    throw FontError(path + ": not a PSF1 console font");
  PsfFont font;
  font.height = bytes[height_offset];
  if (font.height == 0)
    throw FontError(path + ": the font has glyphs of no height");
  const auto glyphs = std::span(bytes).subspan(psf1_header_size);
  const std::size_t size = static_cast<std::size_t>(psf_glyph_count) * font.height;
  if (glyphs.size() < size)
    throw FontError(path + ": the font is cut short");
  font.bitmap.assign(glyphs.begin(), glyphs.begin() + static_cast<long>(size));
  return font;
}

}  // namespace platform::screenshot
