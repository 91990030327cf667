// Letter case as DOS changes it: ASCII letters only, the bytes around them and code page 437's
// accented letters as they are.
#include <gtest/gtest.h>

#include <string>

#include "platform/letter_case.hpp"

namespace {

TEST(LetterCase, OnlyTheAsciiLettersChange) {
  struct Case {
    std::string text, upper, lower;
  };
  const Case cases[] = {
      // The neighbours of both alphabets: @ [ before and after A-Z, ` { around a-z.
      {"@AZ[`az{", "@AZ[`AZ{", "@az[`az{"},
      {"Lettre0.htm", "LETTRE0.HTM", "lettre0.htm"},
      // \x82 \x90 \x85 \x80 \x87: é É à Ç ç keep their case both ways.
      {"a\x82t\x90 \x85 \x80\x87", "A\x82T\x90 \x85 \x80\x87", "a\x82t\x90 \x85 \x80\x87"},
      // Bytes of UTF-8 ("é" as C3 A9) and the top of the range stay as they are.
      {"\xC3\xA9t\xFF", "\xC3\xA9T\xFF", "\xC3\xA9t\xFF"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::upper_case(c.text), c.upper);
    EXPECT_EQ(platform::lower_case(c.text), c.lower);
  }
}

TEST(LetterCase, OneCharacter) {
  EXPECT_EQ(platform::upper_case('q'), 'Q');
  EXPECT_EQ(platform::lower_case('Q'), 'q');
  EXPECT_EQ(platform::upper_case('\x82'), '\x82');  // é
  EXPECT_EQ(platform::lower_case('\x90'), '\x90');  // É
}

}  // namespace
