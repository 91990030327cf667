#pragma once
// Writing a zlib stream (RFC 1950 and 1951), as a PNG holds its pixels: repeats found within the
// last 32 KB and sent in deflate's fixed Huffman code. A screen's flat colours and repeated glyphs
// shrink to a few percent of the pixels without a compression library linked into each program.
#include <cstdint>
#include <span>
#include <vector>

namespace platform::screenshot {

std::vector<std::uint8_t> zlib_compress(std::span<const std::uint8_t> bytes);

}  // namespace platform::screenshot
