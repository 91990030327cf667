/*
 * Unpacks gzip data into one byte vector. gunzip walks the members: past_header steps over each
 * header, inflate runs the block decoders, and the trailer's checksum and length are compared with
 * what that member added. The blocks of a stream share one BitReader, so bits left over from one
 * block begin the next, and they append to one output vector, which also serves as the window that
 * repeats are copied from. Bad or truncated input ends in an InflateError, thrown from whichever
 * step meets it.
 */
#include "platform/screenshot/inflate.hpp"

#include <array>

#include "platform/screenshot/checksums.hpp"
#include "platform/screenshot/deflate_tables.hpp"

namespace platform::screenshot {

namespace {
using namespace deflate_tables;

constexpr int max_code_bits = 15;
// Two more than the symbols a stream may use: 286 and 287 only fill up the fixed code, and
// decode_block refuses them as out of range.
constexpr int literal_length_codes = 288;
constexpr int distance_codes = 30;
// The order in which a dynamic block gives the code lengths of its code-length code.
constexpr std::array<std::uint8_t, 19> code_length_order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// gzip's header flags and fixed fields.
constexpr std::uint8_t deflate_method = 8;
constexpr std::uint8_t flag_header_crc = 0x02;
constexpr std::uint8_t flag_extra = 0x04;
constexpr std::uint8_t flag_name = 0x08;
constexpr std::uint8_t flag_comment = 0x10;
constexpr std::size_t fixed_header_size = 10;
constexpr std::size_t trailer_size = 8;

[[noreturn]] void cut_short() {
  throw InflateError("the compressed data is cut short");
}

// Loads a byte only when a request needs it, so fewer than 8 bits are held between calls. Both
// skip_to_byte and bytes_read depend on that.
class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> in) : in_(in) {}

  // Bits come least significant first, as deflate packs them.
  unsigned bits(int count) {
    while (held_ < count) {
      if (next_ == in_.size())
        cut_short();
      buffer_ |= static_cast<std::uint32_t>(in_[next_++]) << held_;
      held_ += 8;
    }
    // The mask keeps the low `count` bits; a count of 0 gives 0 and reads nothing, which codes
    // without extra bits rely on.
    const unsigned value = buffer_ & ((1u << count) - 1);
    buffer_ >>= count;
    held_ -= count;
    return value;
  }
  // A stored block starts on a byte.
  void skip_to_byte() {
    // What is dropped is the unread rest of the last loaded byte, at most 7 bits.
    buffer_ = 0;
    held_ = 0;
  }
  // Reads past the bit buffer, straight from the input, so skip_to_byte must come first.
  std::span<const std::uint8_t> take_bytes(std::size_t count) {
    if (in_.size() - next_ < count)
      cut_short();
    const auto bytes = in_.subspan(next_, count);
    next_ += count;
    return bytes;
  }
  // A byte counts once loaded, even if only some of its bits were used; at the end of a stream
  // this is where the gzip trailer starts.
  std::size_t bytes_read() const { return next_; }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t next_ = 0;
  std::uint32_t buffer_ = 0;
  int held_ = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct HuffmanCode {
  std::array<std::uint16_t, max_code_bits + 1> count{};
  std::vector<std::uint16_t> symbols;

  // `lengths` holds a code length for each symbol, 0 for a symbol without a code. Lengths 2, 1, 2
  // for symbols 0, 1, 2 give count[1] = 1, count[2] = 2 and the order 1, 0, 2.
  explicit HuffmanCode(std::span<const std::uint8_t> lengths) : symbols(lengths.size()) {
    for (const std::uint8_t length : lengths) ++count[length];
    int left = 1;
    for (int bits = 1; bits <= max_code_bits; ++bits) {
      // The codes still free at this length: each free prefix splits in two, then this length's
      // codes are taken off. Below zero means too many codes; codes left free are accepted, and
      // decode throws if the data uses one.
      left = left * 2 - count[bits];
      if (left < 0)
        throw InflateError("a Huffman code has too many codes of one length");
    }
    // Where each length's symbols start; filling in symbol order keeps symbols of equal length
    // ascending, as the canonical code requires.
    std::array<std::uint16_t, max_code_bits + 1> offset{};
    for (int bits = 1; bits < max_code_bits; ++bits) offset[bits + 1] = offset[bits] + count[bits];
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
      if (lengths[symbol] != 0)
        symbols[offset[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
  }

  // Codes of one length are consecutive numbers, so code - first indexes into that length's
  // symbols. With the lengths 2, 1, 2 above, the bits 1, 1 miss at length 1 (1 - 0 is not below
  // 1), then first is 2, code is 3, and symbols[1 + 3 - 2] gives symbol 2.
  int decode(BitReader& in) const {
    int code = 0;   // the bits read so far
    int first = 0;  // the first code of the current length
    int index = 0;  // the first code's place in `symbols`
    for (int bits = 1; bits <= max_code_bits; ++bits) {
      code |= static_cast<int>(in.bits(1));
      const int here = count[bits];
      if (code - first < here)
        return symbols[index + code - first];
      index += here;
      first = (first + here) << 1;
      code <<= 1;
    }
    throw InflateError("a code that the block's Huffman code does not have");
  }
};

void copy_stored(BitReader& in, std::vector<std::uint8_t>& out) {
  in.skip_to_byte();
  const auto sizes = in.take_bytes(4);
  const unsigned length = sizes[0] | sizes[1] << 8;
  const unsigned complement = sizes[2] | sizes[3] << 8;
  // The mask is needed because ~ flips all the bits of the unsigned, not just the low 16. A length
  // of 5 is stored as 05 00 FA FF.
  if (length != (~complement & 0xFFFF))
    throw InflateError("a stored block's length does not match its complement");
  const auto bytes = in.take_bytes(length);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void decode_block(BitReader& in, const HuffmanCode& literals, const HuffmanCode& distances,
                  std::vector<std::uint8_t>& out) {
  for (;;) {
    const int symbol = literals.decode(in);
    if (symbol < end_of_block) {
      out.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == end_of_block)
      return;
    const std::size_t length_index = static_cast<std::size_t>(symbol - first_length_code);
    if (length_index >= length_base.size())
      throw InflateError("a length code out of range");
    // Order matters: the length's extra bits come before the distance code, and the distance's
    // extra bits after it.
    const unsigned length = length_base[length_index] + in.bits(length_extra[length_index]);
    const std::size_t distance_index = static_cast<std::size_t>(distances.decode(in));
    if (distance_index >= distance_base.size())
      throw InflateError("a distance code out of range");
    const unsigned distance =
        distance_base[distance_index] + in.bits(distance_extra[distance_index]);
    // Keeps out.size() - distance below from wrapping around.
    if (distance > out.size())
      throw InflateError("a distance reaching back before the start");
    // The copy may overlap what it writes: byte by byte.
    for (std::size_t from = out.size() - distance, i = 0; i < length; ++i)
      out.push_back(out[from + i]);
  }
}

void decode_fixed(BitReader& in, std::vector<std::uint8_t>& out) {
  // Built once, on the first fixed block, and reused by later ones.
  static const HuffmanCode literals = [] {
    std::array<std::uint8_t, literal_length_codes> lengths{};
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
      lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    return HuffmanCode(lengths);
  }();
  static const HuffmanCode distances = [] {
    std::array<std::uint8_t, distance_codes> lengths{};
    lengths.fill(5);
    return HuffmanCode(lengths);
  }();
  decode_block(in, literals, distances, out);
}

void decode_dynamic(BitReader& in, std::vector<std::uint8_t>& out) {
  // The three counts are stored less their minimum: 257, 1 and 4.
  const unsigned literal_count = in.bits(5) + first_length_code;
  const unsigned distance_count = in.bits(5) + 1;
  const unsigned code_length_count = in.bits(4) + 4;
  if (literal_count > 286 || distance_count > distance_codes)
    throw InflateError("a dynamic block with too many codes");
  std::array<std::uint8_t, code_length_order.size()> code_lengths{};
  for (unsigned i = 0; i < code_length_count; ++i)
    code_lengths[code_length_order[i]] = static_cast<std::uint8_t>(in.bits(3));
  const HuffmanCode code_length_code(code_lengths);

  // Literal and distance lengths form one run, and a repeat may cross from the first set into the
  // second, so they are split only after all are read.
  std::vector<std::uint8_t> lengths;
  while (lengths.size() < literal_count + distance_count) {
    const int symbol = code_length_code.decode(in);
    if (symbol < 16) {
      lengths.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    std::uint8_t repeated = 0;
    unsigned times = 0;
    if (symbol == 16) {
      if (lengths.empty())
        throw InflateError("a repeat with no length before it");
      repeated = lengths.back();
      // Symbol 16 repeats the previous length 3 to 6 times; 17 and 18 leave `repeated` at 0 and
      // give 3 to 10 or 11 to 138 zeros.
      times = 3 + in.bits(2);
    } else if (symbol == 17) {
      times = 3 + in.bits(3);
    } else {
      times = 11 + in.bits(7);
    }
    if (lengths.size() + times > literal_count + distance_count)
      throw InflateError("code lengths running past their count");
    lengths.insert(lengths.end(), times, repeated);
  }
  // The index is in range, since literal_count is at least 257. Without this code decode_block
  // could never return normally.
  if (lengths[end_of_block] == 0)
    throw InflateError("a dynamic block with no end-of-block code");
  const std::span<const std::uint8_t> all(lengths);
  decode_block(in, HuffmanCode(all.first(literal_count)), HuffmanCode(all.subspan(literal_count)),
               out);
}

// One deflate stream; returns how many bytes of `in` it took.
std::size_t inflate(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
  BitReader bits(in);
  for (bool last = false; !last;) {
    // The last block is marked at its start, so it is still decoded before the loop ends.
    last = bits.bits(1) == 1;
    switch (bits.bits(2)) {
      case 0:
        copy_stored(bits, out);
        break;
      case 1:
        decode_fixed(bits, out);
        break;
      case 2:
        decode_dynamic(bits, out);
        break;
      default:
        throw InflateError("a block of an unknown type");
    }
  }
  return bits.bytes_read();
}

std::uint32_t little_endian(std::span<const std::uint8_t> bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The bytes past a member's header.
std::span<const std::uint8_t> past_header(std::span<const std::uint8_t> member) {
  if (member.size() < fixed_header_size)
    cut_short();
  if (member[2] != deflate_method)
    throw InflateError("gzip data not compressed by deflate");
  const std::uint8_t flags = member[3];
  auto rest = member.subspan(fixed_header_size);
  auto skip = [&](std::size_t count) {
    if (rest.size() < count)
      cut_short();
    rest = rest.subspan(count);
  };
  if (flags & flag_extra) {
    skip(2);
    // The two bytes just skipped hold the field's size, low byte first: 05 00 skips 5 more. The
    // optional fields have a fixed order, so these steps cannot be swapped.
    skip(rest.data()[-2] | rest.data()[-1] << 8);
  }
  for (const std::uint8_t text_flag : {flag_name, flag_comment})
    if (flags & text_flag) {
      std::size_t end = 0;
      while (end < rest.size() && rest[end] != 0) ++end;
      // Skips the closing zero too; if there is none, end + 1 exceeds what is left and the data
      // counts as cut short.
      skip(end + 1);
    }
  if (flags & flag_header_crc)
    skip(2);
  return rest;
}

bool starts_member(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == gzip_magic[0] && bytes[1] == gzip_magic[1];
}
}  // namespace

std::vector<std::uint8_t> gunzip(std::span<const std::uint8_t> file) {
  if (!starts_member(file))
    throw InflateError("not gzip data");
  std::vector<std::uint8_t> out;
  // Members follow one another, as `cat a.gz b.gz` leaves them.
  while (starts_member(file)) {
    // An index, not a pointer, as inflate may reallocate `out` while it grows.
    const std::size_t start = out.size();
    auto data = past_header(file);
    data = data.subspan(inflate(data, out));
    if (data.size() < trailer_size)
      cut_short();
    const std::span<const std::uint8_t> member_bytes(out.data() + start, out.size() - start);
    if (little_endian(data) != crc32(member_bytes))
      throw InflateError("the data does not match its checksum");
    // The trailer keeps the length modulo 2^32, hence the cast.
    if (little_endian(data.subspan(4)) != static_cast<std::uint32_t>(member_bytes.size()))
      throw InflateError("the data does not match its length");
    file = data.subspan(trailer_size);
  }
  return out;
}

}  // namespace platform::screenshot
