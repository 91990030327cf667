// UTF-8 at the face's edge: what code page 437 holds comes through, the rest is replaced, one
// replacement character each, never dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sylvanet/tools/encoding.hpp"

namespace {

using sylvanet::tools::fits_cp437;
using sylvanet::tools::to_cp437;
using sylvanet::tools::to_utf8;

TEST(Encoding, Utf8IntoCodePage437) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp437;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"accents", "R\u00e9sum\u00e9 \u00e0 No\u00ebl", "R\x82sum\x82 \x85 No\x89l", true},
      {"box drawing", "\u250c\u2500\u2510\u2551\u255a", "\xDA\xC4\xBF\xBA\xC8", true},
      {"Greek and symbols", "\u03b1\u00df\u00b0\u00b1", "\xE0\xE1\xF8\xF1", true},
      {"control codes stay", "a\r\nb\x1b", "a\r\nb\x1b", true},
      {"a question mark is itself", "Quoi ?", "Quoi ?", true},
      {"no euro sign", "5 \u20ac", "5 ?", false},
      {"an accent as a combining mark", "e\u0301t\u00e9", "e?t\x82", false},
      {"a character outside the BMP", "\U0001F600!", "?!", false},
      {"a lead byte without its continuation", "\xC3(", "?(", false},
      {"a stray continuation byte", "a\x80z", "a?z", false},
      {"cut short at the end", "caf\xC3", "caf?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(to_cp437(c.utf8), c.cp437);
    EXPECT_EQ(fits_cp437(c.utf8), c.fits);
  }
}

TEST(Encoding, EveryShownCodeComesBackFromUtf8) {
  // 255 shows as a blank, the one code page 437 character with no glyph of its own.
  for (int code = 0; code < 255; ++code) {
    const std::string byte(1, static_cast<char>(code));
    EXPECT_EQ(to_cp437(to_utf8(byte)), byte) << code;
  }
  EXPECT_EQ(to_utf8("\xFF"), " ");
}

TEST(Encoding, ControlCodesAreNotTheScreensSymbols) {
  EXPECT_EQ(to_utf8("\r\n\x01\x7F"), "\r\n\x01\x7F");
  EXPECT_EQ(to_utf8("\x82t\x82 \xC9\xCD\xBB"), "\u00e9t\u00e9 \u2554\u2550\u2557");
}

}  // namespace
