// Text from outside made fit to print: what a terminal would act on, and what is not UTF-8,
// comes out as escapes; everything else, backslashes included, as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/outside_text.hpp"

namespace {

using platform::escaped_outside_text;

TEST(OutsideText, ControlBytesAndWhatIsNotUtf8AreEscaped) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/srv/site/INDEX.HTM", "/srv/site/INDEX.HTM"},
      {"C:\\SITE\\INDEX.HTM (/srv/p\xC3\xA9re)", "C:\\SITE\\INDEX.HTM (/srv/p\xC3\xA9re)"},  // é
      // A title change and a screen clear, as a folder's name.
      {"esc\x1B]2;PWNED\a\x1B[2Jdir", "esc\\x1B]2;PWNED\\x07\\x1B[2Jdir"},
      {"two\nlines\r", "two\\nlines\\r"},
      {std::string("nul\0cut", 7), "nul\\x00cut"},
      {"tab\tdel\x7F", "tab\\x09del\\x7F"},
      // C1 controls (CSI as U+009B), each of their bytes.
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},
      // Not UTF-8: a lone continuation, a cut sequence, an overlong slash, a surrogate.
      {"\x80", "\\x80"},
      {"\xE2\x94", "\\xE2\\x94"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF0\x9F\x98\x80 \xE2\x94\x80", "\xF0\x9F\x98\x80 \xE2\x94\x80"},  // 😀 ─
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(escaped_outside_text(text), shown) << shown;
    // Escaping twice changes nothing more.
    EXPECT_EQ(escaped_outside_text(shown), shown) << shown;
  }
}

TEST(OutsideText, TheFileARunTimeErrorNamesIsEscaped) {
  const platform::RuntimeError error(platform::ErrorKind::file_not_found,
                                     "C:\\SYLVANET.EXE (/tmp/\x1B[2J/SYLVANET.EXE)");
  EXPECT_EQ(error.file(), "C:\\SYLVANET.EXE (/tmp/\\x1B[2J/SYLVANET.EXE)");
}

}  // namespace
