/*
 * Encodes an image as a PNG in memory, then hands the finished bytes to replace_regular_file. The
 * pixels are laid out as filtered rows, compressed as one zlib stream and wrapped in chunks
 * between the signature and the closing IEND.
 */
#include "platform/screenshot/png_writer.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "platform/screenshot/checksums.hpp"
#include "platform/screenshot/deflate.hpp"

namespace platform::screenshot {

namespace {
constexpr std::array<std::uint8_t, 8> png_signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t bit_depth = 8;
constexpr std::uint8_t truecolour = 2;
constexpr std::uint8_t no_filter = 0;

void put_big_endian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, its type, its data, and the CRC of the type and the data.
void put_chunk(std::vector<std::uint8_t>& out, std::string_view type,
               std::span<const std::uint8_t> data) {
  put_big_endian(out, static_cast<std::uint32_t>(data.size()));
  // Marks where the type starts, because the CRC leaves out the length field before it.
  const std::size_t typed_from = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  put_big_endian(out, crc32(std::span(out).subspan(typed_from)));
}

std::vector<std::uint8_t> png_bytes(const Image& image) {
  std::vector<std::uint8_t> header;
  put_big_endian(header, static_cast<std::uint32_t>(image.width));
  put_big_endian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {bit_depth, truecolour, 0, 0, 0});  // deflate, filters, no interlace

  // Each row of pixels after the byte naming its filter.
  const std::size_t row_bytes = static_cast<std::size_t>(image.width) * Image::bytes_per_pixel;
  std::vector<std::uint8_t> rows;
  rows.reserve((row_bytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // The filter byte is part of the compressed data: a row of 10 pixels takes 31 bytes.
    rows.push_back(no_filter);
    const auto first = image.pixels.begin() + static_cast<long>(row_bytes * y);
    rows.insert(rows.end(), first, first + static_cast<long>(row_bytes));
  }

  std::vector<std::uint8_t> out(png_signature.begin(), png_signature.end());
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", zlib_compress(rows));
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace

// Encoding finishes before the file is touched. A HostFileError is rethrown as a ScreenshotError
// carrying its text, so callers handle one type for a failed write.
void write_png(const std::string& path, const Image& image, const KeptFile& kept) {
  const std::vector<std::uint8_t> bytes = png_bytes(image);
  try {
    replace_regular_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kept);
  } catch (const HostFileError& error) {
    throw ScreenshotError(std::string("cannot write the screenshot ") + error.what());
  }
}

}  // namespace platform::screenshot
