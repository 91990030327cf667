// Blank padding taken off either end of a field.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/padding.hpp"

namespace {

TEST(Padding, BlanksOffEitherEndOnly) {
  struct Case {
    std::string_view text, without_leading, without_trailing;
  };
  const Case cases[] = {
      {"  LETTREA HTM  ", "LETTREA HTM  ", "  LETTREA HTM"},
      {"README", "README", "README"},
      {"     ", "", ""},
      {"", "", ""},
      // Other white space is not padding.
      {"\tA\t", "\tA\t", "\tA\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::without_leading_spaces(c.text), c.without_leading);
    EXPECT_EQ(platform::without_trailing_spaces(c.text), c.without_trailing);
  }
}

}  // namespace
