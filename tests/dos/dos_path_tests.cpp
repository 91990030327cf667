// DOS paths as DOS reads them: padding, case, 8.3 cuts, refusals.
#include <gtest/gtest.h>

#include "platform/dos/dos_path.hpp"

namespace {

using platform::dos::normalise_name;
using platform::dos::parse_dos_path;

TEST(DosPath, NamesAreReadAsDosReadsThem) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"MY      .DIR", "MY.DIR"},  // padding before the dot, as the file chooser hands it on
      {"AB      .TXT", "AB.TXT"},
      {"README   ", "README"},
      {"NAME.EX ", "NAME.EX"},
      {"lettrea.htm", "LETTREA.HTM"},
      {"REPORT.TEXT", "REPORT.TEX"},  // cut to 8.3
      {"LONGFILENAME.HTM", "LONGFILE.HTM"},
      {"SYLVANET.", "SYLVANET"},
      {"..", ".."},
      {".", "."},
      {"", std::nullopt},
      {".TXT", std::nullopt},
      {"A.B.C", std::nullopt},
      {"MY DIR", std::nullopt},
      {"A+B", std::nullopt},
      {"*.*", std::nullopt},         // wildcards only where they are allowed
      {"ABCDEFGHI+", std::nullopt},  // what the cut drops is still checked
      {"A.   ", "A"},
      {"NAME.E X", std::nullopt},  // a blank inside is no padding
      {"x~1.htm", "X~1.HTM"},
      {"caf\x82", std::nullopt},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(normalise_name(name, false), expected) << '"' << name << '"';
  EXPECT_EQ(normalise_name("*.*", true), "*.*");
  EXPECT_EQ(normalise_name("lettre?.h*", true), "LETTRE?.H*");
}

TEST(DosPath, PathsSplitIntoDriveRootAndNames) {
  struct Case {
    std::string text;
    std::optional<int> drive;
    bool from_root;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"c:\\site\\PATRO\\LETTREA.HTM", 2, true, {"SITE", "PATRO", "LETTREA.HTM"}},
      {"D:*.*", 3, false, {"*.*"}},
      {"..\\DATA", std::nullopt, false, {"..", "DATA"}},
      {"\\", std::nullopt, true, {""}},
      {"A:", 0, false, {""}},
      {"C:\\SITE\\", 2, true, {"SITE", ""}},
      {"/site/index.htm", std::nullopt, true, {"SITE", "INDEX.HTM"}},
  };
  for (const auto& c : cases) {
    const auto path = parse_dos_path(c.text);
    ASSERT_TRUE(path) << c.text;
    EXPECT_EQ(path->drive, c.drive) << c.text;
    EXPECT_EQ(path->from_root, c.from_root) << c.text;
    EXPECT_EQ(path->names, c.names) << c.text;
  }
  for (const auto* refused : {"1:\\X", "C:\\A\\\\B", "C:\\*\\X", "C:\\A B\\X", "C:\\\\", "\\/A"})
    EXPECT_FALSE(parse_dos_path(refused)) << refused;
  EXPECT_TRUE(parse_dos_path(std::string(platform::dos::max_path_length, 'A')));
  // The most names a path can hold: one-letter names all the way.
  std::string many_names;
  while (many_names.size() + 2 < platform::dos::max_path_length) many_names += "a\\";
  many_names += "b";
  const auto many = parse_dos_path(many_names);
  ASSERT_TRUE(many);
  ASSERT_EQ(many->names.size(), platform::dos::max_path_length / 2 + 1);
  EXPECT_EQ(many->names.front(), "A");
  EXPECT_EQ(many->names.back(), "B");
  EXPECT_FALSE(parse_dos_path(std::string(platform::dos::max_path_length + 1, 'A')));
}

}  // namespace
