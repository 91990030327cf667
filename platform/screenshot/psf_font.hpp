#pragma once
// A PC screen font in the PSF1 format of the Linux console: 8 pixels wide, one byte a pixel row
// (leftmost pixel in the top bit), glyphs stored at their code page codes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::screenshot {

inline constexpr int psf_glyph_count = 256;
inline constexpr int psf_glyph_width = 8;

struct PsfFont {
  int height = 0;                    // pixel rows of a glyph
  std::vector<std::uint8_t> bitmap;  // psf_glyph_count glyphs of `height` rows each

  std::uint8_t row_bits(std::uint8_t code, int row) const {
    return bitmap[static_cast<std::size_t>(code) * height + row];
  }
  bool pixel(std::uint8_t code, int row, int column) const {
    return (row_bits(code, row) >> (psf_glyph_width - 1 - column)) & 1;
  }
};

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a PSF1 font, gzip-compressed or plain; throws FontError saying what is wrong with the
// file, or RuntimeError (too many files) when no descriptor is left to open it with. Of a
// 512-glyph font only the first 256 are kept, and the Unicode table is not needed.
PsfFont read_psf_font(const std::string& path);

}  // namespace platform::screenshot
