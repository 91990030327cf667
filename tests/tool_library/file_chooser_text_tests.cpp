/*
 * Tables of typed text pin down how a file chooser turns what the user types into a file mask, a
 * drive and a directory. The first covers splitting the mask off the end of the text, the second
 * the whole parse with blanks and lower case, and the last test joins a directory and a mask
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_library/file_chooser/typed_text.hpp"

using namespace tool_library;

TEST(SplitOffFileMask, Table) {
  struct Case {
    const char* text;
    const char* mask;
    // Counts characters of the text, not of the mask: REPORT.TEXT uses up 11 although its mask is
    // cut to 10, and .TXT uses up 4 although its mask gains a star.
    std::size_t taken;
  };
  const std::vector<Case> cases = {
      {"C:\\WORK\\*.TXT", "*.TXT", 5},
      {"*.*", "*.*", 3},
      {".TXT", "*.TXT", 4},
      {"C:\\", "*.*", 0},
      {"D:", "*.*", 0},
      {"X:FOO", "FOO", 3},
      {"**", "*.*", 2},
      {"REPORT.TEXT", "REPORT.TEX", 11},
      {"VERYLONGNAME", "VERYLONG", 12},
      {"VERYLONGNAME.C", "VERYLONG.C", 14},
      {"A.B.C", "A.B.C", 5},  // the first dot splits; three characters follow it
      {"\\SUB\\", "*.*", 0},
  };
  for (const auto& c : cases) {
    const FileMask mask = split_off_file_mask(c.text);
    EXPECT_EQ(mask.mask, c.mask) << c.text;
    EXPECT_EQ(mask.taken, c.taken) << c.text;
  }
}

TEST(ParseTypedText, Table) {
  struct Case {
    const char* typed;
    const char* mask;
    bool has_path;
    const char* drive;
    const char* directory;
  };
  const std::vector<Case> cases = {
      {"", "*.*", false, "", ""},
      {" * ", "*.*", false, "", ""},
      {".txt", "*.TXT", false, "", ""},
      {"a:\\data\\report.text", "REPORT.TEX", true, "A:", "\\DATA"},
      {"d:", "*.*", true, "D:", ""},
      {"d:\\", "*.*", true, "D:", "\\"},
      {"\\", "*.*", true, "", "\\"},
      {"sub\\*.doc", "*.DOC", true, "", "SUB"},
      {"..\\", "*.*", true, "", ".."},
      {"c:\\my dir\\x", "X", true, "C:", "\\MYDIR"},  // blanks go before anything else
      {"x:foo", "FOO", true, "X:", ""},
      {"\xA0t\x82.txt", "\xA0T\x82.TXT", false, "", ""},  // áté: only a to z change case
  };
  for (const auto& c : cases) {
    const TypedText typed = parse_typed_text(c.typed);
    EXPECT_EQ(typed.file_mask, c.mask) << c.typed;
    EXPECT_EQ(typed.has_path, c.has_path) << c.typed;
    EXPECT_EQ(typed.drive, c.drive) << c.typed;
    EXPECT_EQ(typed.directory, c.directory) << c.typed;
  }
}

TEST(InDirectory, AddsTheSeparatorOnlyWhenMissing) {
  EXPECT_EQ(in_directory("C:\\WORK", "*.*"), "C:\\WORK\\*.*");
  EXPECT_EQ(in_directory("C:\\", "*.*"), "C:\\*.*");
}
