#include "platform/screenshot/deflate.hpp"

#include <algorithm>
#include <array>

#include "platform/screenshot/checksums.hpp"
#include "platform/screenshot/deflate_tables.hpp"

namespace platform::screenshot {

namespace {
using namespace deflate_tables;

constexpr std::size_t min_match = 3;
constexpr std::size_t max_match = 258;
// How many earlier places with the same three bytes a match is looked for at: enough for a
// screen's repeats, and a bound on the time a large picture takes.
constexpr int max_chain = 64;
constexpr int hash_bits = 15;
constexpr std::size_t no_place = SIZE_MAX;
// CMF 0x78 (deflate, 32 KB window) and FLG 0x01 (fastest, the check bits making it a multiple
// of 31).
constexpr std::array<std::uint8_t, 2> zlib_header = {0x78, 0x01};

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Values go least significant bit first.
  void bits(std::uint32_t value, int count) {
    buffer_ |= value << held_;
    held_ += count;
    while (held_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      held_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((value >> i) & 1) << (length - 1 - i);
    bits(reversed, length);
  }
  void flush() {
    if (held_ > 0)
      bits(0, 8 - held_);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t buffer_ = 0;
  int held_ = 0;
};

// Deflate's fixed code for literals, lengths and the end of a block.
void literal_or_length(BitWriter& out, int symbol) {
  if (symbol < 144)
    out.code(0x30 + symbol, 8);
  else if (symbol < 256)
    out.code(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    out.code(symbol - 256, 7);
  else
    out.code(0xC0 + symbol - 280, 8);
}

// A code, the base it stands for and its extra bits, from deflate's tables: the code whose base
// is the largest not above `value`.
struct CodedValue {
  int code;
  unsigned extra_bits;
  unsigned extra;
};

template <std::size_t count>
CodedValue coded(std::size_t value, const std::array<std::uint16_t, count>& base,
                 const std::array<std::uint8_t, count>& extra, int first_code) {
  const auto i = static_cast<std::size_t>(std::upper_bound(base.begin(), base.end(), value) -
                                          base.begin() - 1);
  return {first_code + static_cast<int>(i), extra[i], static_cast<unsigned>(value - base[i])};
}

std::size_t hash_at(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint32_t three = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16;
  return (three * 2654435761u) >> (32 - hash_bits);
}

// Earlier places of the same three bytes, newest first, linked through the window.
class MatchFinder {
 public:
  explicit MatchFinder(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), newest_(std::size_t{1} << hash_bits, no_place), older_(window_size) {}

  void insert(std::size_t at) {
    if (at + min_match > bytes_.size())
      return;
    std::size_t& head = newest_[hash_at(bytes_, at)];
    older_[at % window_size] = head;
    head = at;
  }

  // The longest repeat of the bytes at `at` (its length and distance), length 0 when none.
  std::pair<std::size_t, std::size_t> longest(std::size_t at) const {
    std::size_t best_length = 0;
    std::size_t best_distance = 0;
    if (at + min_match > bytes_.size())
      return {0, 0};
    const std::size_t most = std::min(max_match, bytes_.size() - at);
    std::size_t place = newest_[hash_at(bytes_, at)];
    for (int tries = 0; tries < max_chain && place != no_place && at - place <= window_size;
         ++tries) {
      std::size_t length = 0;
      while (length < most && bytes_[place + length] == bytes_[at + length]) ++length;
      if (length > best_length) {
        best_length = length;
        best_distance = at - place;
        if (length == most)
          break;
      }
      const std::size_t next = older_[place % window_size];
      // A link older than the window was overwritten by a newer place.
      if (next == no_place || next >= place)
        break;
      place = next;
    }
    if (best_length < min_match)
      return {0, 0};
    return {best_length, best_distance};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::vector<std::size_t> newest_;
  std::vector<std::size_t> older_;
};
}  // namespace

std::vector<std::uint8_t> zlib_compress(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out(zlib_header.begin(), zlib_header.end());
  BitWriter writer(out);
  writer.bits(1, 1);  // the last block,
  writer.bits(1, 2);  // in the fixed code
  MatchFinder matches(bytes);
  for (std::size_t at = 0; at < bytes.size();) {
    const auto [length, distance] = matches.longest(at);
    if (length == 0) {
      literal_or_length(writer, bytes[at]);
      matches.insert(at++);
      continue;
    }
    const CodedValue coded_length = coded(length, length_base, length_extra, first_length_code);
    literal_or_length(writer, coded_length.code);
    writer.bits(coded_length.extra, static_cast<int>(coded_length.extra_bits));
    const CodedValue coded_distance = coded(distance, distance_base, distance_extra, 0);
    writer.code(static_cast<std::uint32_t>(coded_distance.code), 5);
    writer.bits(coded_distance.extra, static_cast<int>(coded_distance.extra_bits));
    for (const std::size_t end = at + length; at < end;) matches.insert(at++);
  }
  literal_or_length(writer, end_of_block);
  writer.flush();
  const std::uint32_t check = adler32(bytes);
  for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(check >> shift));
  return out;
}

}  // namespace platform::screenshot
