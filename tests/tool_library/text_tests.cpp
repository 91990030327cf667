/*
 * Checks small text helpers used for laying out columns and numbers: justifying, centring,
 * collapsing and removing characters, and turning integers into text. Nearly every test walks a
 * table of inputs and exact results, so blanks count as much as visible characters. The last test
 * covers the failure path, where a negative width or digit count raises a platform error instead
 * of giving a text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/errors.hpp"
#include "tool_library/number_text.hpp"
#include "tool_library/text.hpp"

using namespace tool_library;

namespace {

struct WidthCase {
  std::string text;
  int width;
  std::string expected;
};

}  // namespace

TEST(NumberText, ABlankBeforeAValueThatIsNotNegative) {
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(number_text(1799), " 1799");
  EXPECT_EQ(number_text(-5), "-5");
  // The smallest value has no positive counterpart in 64 bits, so a conversion that first negates
  // it would overflow.
  EXPECT_EQ(number_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// A text longer than the width keeps its beginning. For "ab" in 5 columns three spaces are spare:
// one goes to the left and two to the right.
TEST(CentreText, Table) {
  const std::string thirty(30, 'x');
  const std::vector<WidthCase> cases = {
      {"ab", 5, " ab  "},  // the odd space goes to the right
      {thirty, 76, std::string(23, ' ') + thirty + std::string(23, ' ')},
      {"GEDCOM => SYLVANET", 20, " GEDCOM => SYLVANET "},
      {"abcdefgh", 4, "abcd"},
      {"abc   defgh", 5, " abc "},  // cut to "abc  ", its trailing spaces dropped, centred again
      {"  ab", 8, "    ab  "},      // leading spaces are part of the text
      {"ab   ", 6, "  ab  "},
      {"", 3, "   "},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(centre_text(c.text, c.width), c.expected) << c.text;
}

// Spaces at both ends are dropped before the text is cut or filled, while inner ones stay: "a  b"
// in 6 columns gains two spaces at its end.
TEST(LeftJustifyText, Table) {
  const std::vector<WidthCase> cases = {
      {"   ab", 4, "ab  "}, {"abcdef", 3, "abc"}, {"a  b", 6, "a  b  "},
      {"ab   ", 3, "ab "},  {"", 2, "  "},        {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(left_justify_text(c.text, c.width), c.expected) << c.text;
}

// Trailing spaces are dropped before filling, so "ab  " in 4 columns becomes "  ab" although it
// already had the full width.
TEST(RightJustifyText, Table) {
  const std::vector<WidthCase> cases = {
      {"12", 5, "   12"},
      {" 1234", 9, "     1234"},  // a size with its leading blank: five blanks in the column
      {"ab  ", 4, "  ab"},
      {"abcdef", 3, "abc"},
      {"ab cd", 3, "ab "},  // a long text keeps its first characters, as they are
      {"", 2, "  "},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(right_justify_text(c.text, c.width), c.expected) << c.text;
}

TEST(CollapseSpaces, EveryRunBecomesOneSpaceInTheArgumentItself) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"    ", " "},  {"", ""},       {"a  b   c", "a b c"}, {"  a  ", " a "},
      {"abc", "abc"}, {"a b", "a b"}, {"a \t  b", "a \t b"},  // only spaces collapse
  };
  for (const auto& [text, expected] : cases) {
    std::string argument = text;
    std::string& result = collapse_spaces(argument);
    // Comparing addresses proves that the reference returned is the caller's own string and not a
    // copy.
    EXPECT_EQ(&result, &argument);
    EXPECT_EQ(argument, expected) << '"' << text << '"';
  }
}

// The result is the last digits of the text of number + 10^digits. For 7 and 2 the sum is 107,
// which gives "07". A negative sum brings its sign into the text, and a sum of 0 becomes " 0",
// with the leading blank of number_text. From 19 digits on, the power itself no longer fits a
// signed 64-bit integer, so those rows guard against overflow in a wider type too.
TEST(ZeroPaddedNumber, Table) {
  struct Case {
    std::int32_t number;
    int digits;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {7, 2, "07"},
      {2024, 3, "024"},  // its last three digits
      {5, 1, "5"},       // the last digit of 5 + 10
      {123, 0, ""},
      {7, 9, "000000007"},
      {2147483647, 9, "147483647"},  // number + 10^9 passes 32 bits
      {1147483648, 9, "147483648"},
      {-2147483648, 9, "147483648"},
      {-7, 2, "93"},     // -7 + 100
      {-1234, 2, "34"},  // "-1134"
      {-1000, 3, " 0"},  // the text of 0 is shorter than the count
      // Ten digits and more, where 10^D passes 32 bits: as if the sum were exact.
      {7, 10, "0000000007"},
      {2147483647, 12, "002147483647"},
      {-1, 12, "999999999999"},
      {0, 18, std::string(18, '0')},
      {-2147483648, 19, "9999999997852516352"},
      {42, 20, std::string(18, '0') + "42"},
      {-1, 20, std::string(20, '9')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zero_padded_number(c.number, c.digits), c.expected) << c.number << ", " << c.digits;
}

// The second argument is a set of single characters, not a substring: ".-" removes the point and
// the hyphen from "a.b-c" although they are apart. An empty set removes nothing.
TEST(RemoveCharacters, Table) {
  struct Case {
    std::string text, set, expected;
  };
  const std::vector<Case> cases = {
      {"C:\\MY DIR\\A B.TXT", " ", "C:\\MYDIR\\AB.TXT"},
      {"a.b-c", ".-", "abc"},
      {"aaa", "a", ""},
      {"abc", "", "abc"},
      {"", "x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(remove_characters(c.text, c.set), c.expected) << c.text;
}

// Groups of three are counted from the right over the digits alone. The sign must not count as a
// digit, or -100 would get a separator straight after it.
TEST(GroupThousands, Table) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0"},
      {999, "999"},
      {1000, "1.000"},
      {1234567, "1.234.567"},
      {1000000, "1.000.000"},
      {2147483648, "2.147.483.648"},  // a folder's total past 32 bits
      {-5, "-5"},
      {-1000, "-1.000"},
      {-100, "-100"},  // never "-.100"
      {-123456, "-123.456"},
      {std::numeric_limits<std::int64_t>::max(), "9.223.372.036.854.775.807"},
      {std::numeric_limits<std::int64_t>::min(), "-9.223.372.036.854.775.808"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(group_thousands(value), expected);
}

TEST(TextRoutines, ANegativeWidthOrCountIsAnIllegalFunctionCall) {
  // The calls are wrapped in functions so that the matcher can run them and catch what they throw;
  // called directly, they would throw before the check began. A width of 0 is still valid, as the
  // tables above show, so -1 is the first value refused.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"centre text", [] { centre_text("ab", -1); }},
      {"left-justify text", [] { left_justify_text("ab", -1); }},
      {"right-justify text", [] { right_justify_text("ab", -1); }},
      {"zero-padded number", [] { zero_padded_number(7, -1); }},
  };
  // Both the exception type and its kind must match, so another runtime error does not pass.
  const auto illegal_function_call = testing::Throws<platform::RuntimeError>(
      testing::Property(&platform::RuntimeError::kind, platform::ErrorKind::illegal_function_call));
  for (const auto& [name, call] : calls) EXPECT_THAT(call, illegal_function_call) << name;
}
