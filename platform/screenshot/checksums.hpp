#pragma once
// The two checksums of the compressed formats: CRC-32 (gzip members, PNG chunks) and Adler-32
// (the zlib stream inside a PNG).
#include <cstdint>
#include <span>

namespace platform::screenshot {

// `crc` carries a running value over several pieces: pass the previous result.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace platform::screenshot
