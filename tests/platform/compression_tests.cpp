// The screenshot's own gzip reader and zlib writer, checked against zlib itself: what zlib
// compresses in each of its ways reads back whole, damaged data is refused with its reason, and
// what the writer makes zlib reads back whole.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/screenshot/deflate.hpp"
#include "platform/screenshot/inflate.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::screenshot::gunzip;
using platform::screenshot::InflateError;
using platform::screenshot::zlib_compress;

constexpr int gzip_wrapper = 15 + 16;  // zlib's windowBits for a gzip member
// The farthest back a deflate match may reach, 2 to the 15th bytes. The inputs below repeat a
// block at this distance and at one byte more, where no match is allowed.
constexpr std::size_t window = 32768;

Bytes text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// A fixed seed gives the same bytes on each run, so a failure can be repeated. The alphabet must
// stay within 1 to 256 for the values to fit a byte; a small one makes short repeats frequent.
Bytes random_bytes(std::size_t count, unsigned seed, int alphabet = 256) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, alphabet - 1);
  Bytes out(count);
  for (auto& b : out) b = static_cast<std::uint8_t>(byte(generator));
  return out;
}

// A block of random bytes repeated at `distance`, so a match must reach exactly that far back.
Bytes repeated_at(std::size_t distance) {
  Bytes out = random_bytes(distance, 7);
  // The head is copied out first because a vector may not insert a range of its own elements. The
  // distance must be at least 300 for this copy to stay within bounds.
  const Bytes head(out.begin(), out.begin() + 300);
  out.insert(out.end(), head.begin(), head.end());
  return out;
}

// Rows of flat colour and of glyph-like patterns, as a screenshot's pixels are.
Bytes screen_like() {
  Bytes out;
  const Bytes glyph_row = random_bytes(27, 3, 2);
  for (int row = 0; row < 200; ++row)
    for (int cell = 0; cell < 80; ++cell)
      for (std::uint8_t bit : glyph_row) {
        // The first three rows of each 16 are blank and the others show the pattern at level 170.
        // The third byte is 85 except on the first row of 16, which is wholly zero.
        const std::uint8_t level = bit && row % 16 > 2 ? 170 : 0;
        out.insert(out.end(), {level, level, static_cast<std::uint8_t>(row % 16 ? 85 : level)});
      }
  return out;
}

struct Input {
  const char* name;
  Bytes bytes;
};

// The order counts: the damaged-data test picks entry 5, the four-letter input, by its index.
std::vector<Input> inputs() {
  return {
      {"empty", {}},
      {"one byte", text("A")},
      {"short text", text("Index des individus par patronymes")},
      {"a run far longer than one match", Bytes(100000, 0x55)},
      {"random, incompressible", random_bytes(70000, 1)},
      {"few letters, many short repeats", random_bytes(200000, 2, 4)},
      {"a repeat at the window's last distance", repeated_at(window)},
      {"a repeat just past the window", repeated_at(window + 1)},
      {"screen-like pixels", screen_like()},
  };
}

Bytes zlib_gzip(const Bytes& in, int level, int strategy, gz_header* header = nullptr) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, gzip_wrapper, 8, strategy), Z_OK);
  // zlib takes a header only between deflateInit2 and the first call of deflate.
  if (header) {
    EXPECT_EQ(deflateSetHeader(&z, header), Z_OK);
  }
  // The output must have room for the whole stream, as the single deflate call below is expected
  // to finish it and return Z_STREAM_END.
  Bytes out(deflateBound(&z, in.size()) + 64);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string inflate_error(const Bytes& data) {
  try {
    gunzip(data);
  } catch (const InflateError& error) {
    return error.what();
  }
  // This text contains none of the expected reasons, so damaged data that is accepted fails the
  // comparison too.
  return "no error";
}

TEST(Gunzip, ReadsWhatZlibWritesInEachOfItsWays) {
  struct Way {
    const char* name;
    int level;
    int strategy;
  };
  // Between them these settings bring out stored blocks, the fixed code, literals without matches,
  // and matches at distance one only.
  const std::vector<Way> ways = {
      {"stored", 0, Z_DEFAULT_STRATEGY},   {"fastest", 1, Z_DEFAULT_STRATEGY},
      {"best", 9, Z_DEFAULT_STRATEGY},     {"fixed code only", 6, Z_FIXED},
      {"Huffman only", 6, Z_HUFFMAN_ONLY}, {"runs only", 6, Z_RLE},
  };
  for (const Input& input : inputs()) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(input.name) + ", " + way.name);
      // The comparison is made inside EXPECT_TRUE so that a failure does not list the bytes.
      EXPECT_TRUE(gunzip(zlib_gzip(input.bytes, way.level, way.strategy)) == input.bytes);
    }
  }
}

TEST(Gunzip, SkipsTheOptionalHeaderFieldsAndJoinsMembers) {
  std::string name = "default8x16.psf";
  std::string comment = "a comment";
  Bytes extra = text("XY\x02\x00ab");
  gz_header header{};
  // The header keeps only pointers, so the strings must outlive the deflate call that writes them
  // out.
  header.name = reinterpret_cast<Bytef*>(name.data());
  header.comment = reinterpret_cast<Bytef*>(comment.data());
  header.extra = extra.data();
  header.extra_len = static_cast<uInt>(extra.size());
  header.hcrc = 1;
  Bytes both = zlib_gzip(text("first "), 6, Z_DEFAULT_STRATEGY, &header);
  const Bytes second = zlib_gzip(text("second"), 6, Z_DEFAULT_STRATEGY);
  // A gzip file may hold several members end to end, and their contents are joined. Only the first
  // has optional fields here.
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_TRUE(gunzip(both) == text("first second"));
}

TEST(Gunzip, SaysWhatIsWrongWithDamagedData) {
  const Bytes good = zlib_gzip(inputs()[5].bytes, 9, Z_DEFAULT_STRATEGY);
  Bytes wrong_checksum = good;
  // A member ends with four bytes of checksum and four of length, low byte first. The eighth byte
  // from the end is thus in the checksum, and the last is the length's high byte.
  wrong_checksum[good.size() - 8] ^= 1;
  Bytes wrong_length = good;
  wrong_length[good.size() - 1] ^= 1;
  Bytes unknown_block = zlib_gzip(text("x"), 6, Z_DEFAULT_STRATEGY);
  // With no optional fields the header takes ten bytes, so byte 10 opens the deflate data. Its
  // lowest bit marks the last block and the next two hold the type.
  unknown_block[10] |= 0x06;  // block type 3
  // The cuts fall within the header, within the compressed data, and after the checksum but before
  // the length.
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {text("PSF"), "not gzip data"},
      {Bytes(good.begin(), good.begin() + 5), "cut short"},
      {Bytes(good.begin(), good.begin() + good.size() / 2), "cut short"},
      {Bytes(good.begin(), good.end() - 4), "cut short"},
      {wrong_checksum, "does not match its checksum"},
      {wrong_length, "does not match its length"},
      {unknown_block, "unknown type"},
  };
  for (const auto& [data, reason] : cases) {
    SCOPED_TRACE(reason);
    EXPECT_NE(inflate_error(data).find(reason), std::string::npos) << inflate_error(data);
  }
}

TEST(ZlibCompress, ZlibReadsBackEveryInput) {
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.name);
    const Bytes compressed = zlib_compress(input.bytes);
    // The spare byte gives the empty input a real buffer, and lets output one byte too long show
    // up in the size.
    Bytes back(input.bytes.size() + 1);
    uLongf size = back.size();
    ASSERT_EQ(uncompress(back.data(), &size, compressed.data(), compressed.size()), Z_OK);
    back.resize(size);
    EXPECT_TRUE(back == input.bytes);
  }
}

TEST(ZlibCompress, ShrinksRepeatsAndBarelyGrowsWhatHasNone) {
  const Bytes run(100000, 0);
  EXPECT_LT(zlib_compress(run).size(), run.size() / 100);
  const Bytes screen = screen_like();
  EXPECT_LT(zlib_compress(screen).size(), screen.size() / 20);
  // Random bytes take a 9-bit code each at worst.
  const Bytes noise = random_bytes(70000, 1);
  // For 70000 bytes the limit is 78766: 78750 for nine bits a byte, and 16 for the wrapping.
  EXPECT_LT(zlib_compress(noise).size(), noise.size() * 9 / 8 + 16);
}

}  // namespace
