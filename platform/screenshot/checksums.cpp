#include "platform/screenshot/checksums.hpp"

#include <algorithm>
#include <array>

namespace platform::screenshot {

namespace {
constexpr std::uint32_t crc_polynomial = 0xEDB88320;  // reflected, as gzip and PNG use it
constexpr std::uint32_t adler_modulus = 65521;
// The most bytes the Adler sums take before they must be reduced, or the larger overflows.
constexpr std::size_t adler_run = 5552;

constexpr std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? crc_polynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto crc_by_byte = crc_table();
}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const std::uint8_t byte : bytes) crc = crc_by_byte[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  while (!bytes.empty()) {
    const auto run = bytes.first(std::min(bytes.size(), adler_run));
    for (const std::uint8_t byte : run) {
      a += byte;
      b += a;
    }
    a %= adler_modulus;
    b %= adler_modulus;
    bytes = bytes.subspan(run.size());
  }
  return b << 16 | a;
}

}  // namespace platform::screenshot
