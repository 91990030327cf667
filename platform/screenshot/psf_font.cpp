#include "platform/screenshot/psf_font.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/errors.hpp"
#include "platform/host_files.hpp"
#include "platform/outside_text.hpp"

namespace platform::screenshot {

namespace {
constexpr std::array<std::uint8_t, 2> psf1_magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 2> gzip_magic = {0x1F, 0x8B};
constexpr int psf1_header_size = 4;
constexpr int height_offset = 3;
constexpr int gzip_window_bits = 16 + MAX_WBITS;
// The most a PSF1 font holds before its Unicode table: no more is taken out of a gzip file.
constexpr std::size_t largest_font = psf1_header_size + 512 * 255;

[[noreturn]] void bad_font(const std::string& path, const std::string& reason) {
  throw FontError(escaped_outside_text(path) + ": " + reason);
}

bool starts_with(const std::string& bytes, const std::array<std::uint8_t, 2>& magic) {
  return bytes.size() >= magic.size() && static_cast<std::uint8_t>(bytes[0]) == magic[0] &&
         static_cast<std::uint8_t>(bytes[1]) == magic[1];
}

// The file's bytes, taken out of gzip when they are compressed, up to the largest font.
std::string font_bytes(const std::string& file, const std::string& path) {
  if (!starts_with(file, gzip_magic))
    return file;
  z_stream stream{};
  if (inflateInit2(&stream, gzip_window_bits) != Z_OK)
    bad_font(path, "cannot be uncompressed");
  std::string bytes(largest_font, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
  stream.avail_in = static_cast<uInt>(file.size());
  stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_out = static_cast<uInt>(bytes.size());
  const int result = inflate(&stream, Z_FINISH);
  const std::string reason = stream.msg ? stream.msg : "";
  bytes.resize(bytes.size() - stream.avail_out);
  inflateEnd(&stream);
  // A stream cut short still gives what it holds; the font then says whether that is enough.
  if (result != Z_STREAM_END && result != Z_BUF_ERROR && result != Z_OK)
    bad_font(path, reason.empty() ? "cannot be uncompressed" : reason);
  return bytes;
}
}  // namespace

PsfFont read_psf_font(const std::string& path) {
  std::string file;
  try {
    file = read_regular_file(path);
  } catch (const HostFileError& error) {
    // The font is there, the process has no descriptor to read it with.
    if (error.error() == EMFILE || error.error() == ENFILE)
      throw RuntimeError(ErrorKind::too_many_files);
    throw FontError(error.what());
  }
  const std::string bytes = font_bytes(file, path);
  if (bytes.size() < psf1_header_size)
    bad_font(path, "the font is cut short");
  if (!starts_with(bytes, psf1_magic))
    bad_font(path, "not a PSF1 console font");
  PsfFont font;
  font.height = static_cast<std::uint8_t>(bytes[height_offset]);
  if (font.height == 0)
    bad_font(path, "the font has glyphs of no height");
  font.bitmap.resize(static_cast<std::size_t>(psf_glyph_count) * font.height);
  if (bytes.size() < psf1_header_size + font.bitmap.size())
    bad_font(path, "the font is cut short");
  std::copy_n(bytes.begin() + psf1_header_size, font.bitmap.size(), font.bitmap.begin());
  return font;
}

}  // namespace platform::screenshot
