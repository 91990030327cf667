/*
 * Checks that sort_text_range orders one stretch of a text array in place, by byte value, and
 * leaves the entries around it alone. Hand-written cases fix the rules, random texts are compared
 * with std::sort, and the last test covers bounds that are refused or have nothing to sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "tool_library/sort_text_range.hpp"

using tool_library::sort_text_range;

namespace {

struct SortCase {
  const char* what;
  std::vector<std::string> texts;
  // Positions count from 1 and both ends are included: 2 to 4 of five texts moves the middle
  // three.
  int low, high;
  std::vector<std::string> expected;
};

}  // namespace

TEST(SortTextRange, Table) {
  const std::vector<SortCase> cases = {
      {"two", {"B", "A"}, 1, 2, {"A", "B"}},
      {"low equal to high", {"B", "A"}, 2, 2, {"B", "A"}},
      {"low above high", {"B", "A"}, 2, 1, {"B", "A"}},
      {"only the range moves", {"Z", "C", "B", "A", "0"}, 2, 4, {"Z", "A", "B", "C", "0"}},
      {"a beginning sorts first", {"ABC", "AB", "A", ""}, 1, 4, {"", "A", "AB", "ABC"}},
      // Byte order: upper case before lower case, and é (130) after every ASCII letter.
      {"byte order", {"\x82t\x82", "z", "Z", "a"}, 1, 4, {"Z", "a", "z", "\x82t\x82"}},  // été
      // Entry lines: the base name blank-filled to 8, so AN.TXT comes before ANT.TXT.
      {"entry lines",
       {"ANT     .TXT", "AN      .TXT", "AN      .DOC"},
       1,
       3,
       {"AN      .DOC", "AN      .TXT", "ANT     .TXT"}},
      {"equal texts", {"B", "A", "B", "A"}, 1, 4, {"A", "A", "B", "B"}},
  };
  // Taken by value because the sort works in place and the table is const.
  for (auto c : cases) {
    sort_text_range(c.texts, c.low, c.high);
    EXPECT_EQ(c.texts, c.expected) << c.what;
  }
}

TEST(SortTextRange, AgreesWithAByteOrderSortForEveryLengthOfRange) {
  // The fixed seed makes a failure repeat with the same texts.
  std::mt19937 random(8);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 6);
  for (int size = 2; size <= 70; ++size) {
    // Two extra texts, one on each side of the range, must stay where they are.
    std::vector<std::string> texts(static_cast<std::size_t>(size) + 2);
    for (auto& text : texts)
      for (int i = length(random); i > 0; --i) text += static_cast<char>(byte(random));
    auto expected = texts;
    // Skips the first and last texts, which matches positions 2 to size + 1: for size 2, the
    // middle two of four.
    std::sort(expected.begin() + 1, expected.end() - 1,
              [](const std::string& a, const std::string& b) {
                return std::lexicographical_compare(
                    a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                      // Plain char may be signed, which would put bytes from 128 up before the
                      // ASCII letters.
                      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                    });
              });
    sort_text_range(texts, 2, size + 1);
    EXPECT_EQ(texts, expected) << size;
  }
}

// Bounds that reach outside the array are refused as the run-time refuses a subscript out of
// range, and nothing moves; bounds that sort nothing are not looked at.
TEST(SortTextRange, BoundsOutsideTheArrayAreAnIllegalFunctionCall) {
  const std::vector<std::string> texts = {"B", "A"};
  // The array has two texts, so 0, -5, 3 and 1000 all fall outside it.
  const std::vector<std::pair<int, int>> outside = {{1, 3}, {0, 2}, {-5, 1}, {2, 1000}};
  for (const auto& [low, high] : outside) {
    auto sorted = texts;
    try {
      sort_text_range(sorted, low, high);
      ADD_FAILURE() << low << " to " << high << ": no error";
    } catch (const platform::RuntimeError& error) {
      EXPECT_EQ(error.kind(), platform::ErrorKind::illegal_function_call) << low << " " << high;
    }
    EXPECT_EQ(sorted, texts) << low << " to " << high;
  }
  // Low is not below high, so these are accepted although 0 and 5 are not valid positions.
  for (const auto& [low, high] : std::vector<std::pair<int, int>>{{0, 0}, {5, 3}}) {
    auto sorted = texts;
    EXPECT_NO_THROW(sort_text_range(sorted, low, high));
    EXPECT_EQ(sorted, texts);
  }
}
