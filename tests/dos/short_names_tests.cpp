// 8.3 names of host entries and case-insensitive lookup, on real folders.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "platform/dos/short_names.hpp"
#include "tests/dos/listing.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::dos::Dos;
using platform::dos::DosError;
using platform::dos::FindData;
using ::testing::MatchesRegex;
using ::testing::UnorderedElementsAre;
namespace attribute = platform::dos::attribute;

constexpr std::uint8_t every_entry = attribute::hidden | attribute::system | attribute::directory;

struct PlainCase {
  std::string host;
  std::optional<std::string> dos;
};

TEST(ShortNames, ValidNamesApartFromCaseShowThemselvesInUpperCase) {
  const std::vector<PlainCase> cases = {
      {"README", "README"},
      {"lettrea.htm", "LETTREA.HTM"},
      {"FileName.Txt", "FILENAME.TXT"},
      {"a.b", "A.B"},
      {"abcdefgh.abc", "ABCDEFGH.ABC"},  // both fields full
      {"x~1$(&).{}", "X~1$(&).{}"},
      {"filename9.txt", std::nullopt},    // base of nine
      {"name.html", std::nullopt},        // extension of four
      {"a.b.c", std::nullopt},            // two dots
      {"ab.c.", std::nullopt},            // the second at the end
      {".profile", std::nullopt},         // no base
      {"trailing.", std::nullopt},        // a dot and no extension
      {"my file.txt", std::nullopt},      // a blank
      {"plus+.txt", std::nullopt},        // a character DOS refuses
      {"caf\xc3\xa9.txt", std::nullopt},  // é in UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(platform::dos::plain_short_name(c.host), c.dos) << c.host;
}

TEST(ShortNames, OtherNamesGetAStableHashedName) {
  // The same host name gives the same short name in every run and on every machine: FNV-1a
  // over its bytes, five digits of 5 bits each from the low end.
  EXPECT_EQ(platform::dos::hashed_short_name("Long File Name.txt"), "LO~OHA85.TXT");
  const std::vector<std::pair<std::string, std::string>> shapes = {
      {"index.html", "IN~[0-9A-V]{5}\\.HTM"},
      {".bashrc", "BA~[0-9A-V]{5}"},
      {"archive.tar.gz", "AR~[0-9A-V]{5}\\.GZ"},
      {"+++.txt", "~[0-9A-V]{5}\\.TXT"},
      {"caf\xc3\xa9 menu.html", "CA~[0-9A-V]{5}\\.HTM"},
  };
  for (const auto& [host, shape] : shapes)
    EXPECT_THAT(platform::dos::hashed_short_name(host), MatchesRegex(shape)) << host;
}

TEST(ShortNames, ClashingHostNamesGetDistinctNamesThatFindTheirOwnEntry) {
  test_support::TempFolder folder;
  const std::vector<std::string> hosts = {"document one.txt",
                                          "document two.txt",
                                          "Document One.TXT",
                                          "documents.text",
                                          "readme.txt",
                                          "README.TXT",
                                          "ReadMe.txt",
                                          "notes.md",
                                          "NOTES.md",
                                          ".hidden",
                                          ".hidden2",
                                          "a.b.c",
                                          "a.b.d",
                                          "LONGFILENAME1.HTM",
                                          "LONGFILENAME2.HTM"};
  for (const auto& host : hosts) folder.write(host, host);
  Dos dos(platform::Environment({"DOS_DRIVE_C=" + folder.path().string()}));

  const auto found = dos_test::find_all(dos, "C:\\*.*", every_entry);
  ASSERT_EQ(found.size(), hosts.size());
  std::set<std::string> names;
  for (const auto& entry : found) {
    EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
    EXPECT_LE(entry.name.size(), 12u);
    // Each short name leads back to the host file that carries it.
    const auto host = dos.host_path("C:\\" + entry.name).value().path.filename().string();
    EXPECT_EQ(folder.read(host), host) << entry.name;
  }
  // Upper case keeps the plain name, then lower case; the mixed spelling gets a hash.
  EXPECT_EQ(dos.host_path("C:\\README.TXT").value().path.filename(), "README.TXT");
  EXPECT_EQ(dos.host_path("C:\\NOTES.MD").value().path.filename(), "notes.md");
  for (const auto* demoted : {"readme.txt", "ReadMe.txt", "NOTES.md"})
    EXPECT_EQ(names.count(platform::dos::hashed_short_name(demoted)), 1u) << demoted;
}

// Two host names whose hashes give one short name: each gets a name of its own, the same
// whichever of them the folder hands out first, and each name leads to its own file.
TEST(ShortNames, HashedNamesThatCollideAreToldApartTheSameWayInAnyOrder) {
  const std::string first = "photo_066169.jpeg", second = "photo_138150.jpeg";
  const std::string shared = platform::dos::hashed_short_name(first);
  ASSERT_EQ(platform::dos::hashed_short_name(second), shared);
  // Host name to short name, for the files created in this order.
  const auto short_names = [](const std::vector<std::string>& hosts) {
    test_support::TempFolder folder;
    for (const auto& host : hosts) folder.write(host, host);
    Dos dos(platform::Environment({"DOS_DRIVE_C=" + folder.path().string()}));
    std::map<std::string, std::string> names;
    for (const auto& name : dos_test::names_of(dos_test::find_all(dos, "C:\\*.*", 0))) {
      const auto found = dos.host_path("C:\\" + name);
      EXPECT_EQ(found.error(), DosError::none) << name;
      const std::string host = found.value().path.filename().string();
      EXPECT_EQ(folder.read(host), host);
      EXPECT_TRUE(names.emplace(host, name).second) << "a second name leads to " << host;
    }
    EXPECT_EQ(names.size(), hosts.size()) << testing::PrintToString(names);
    return names;
  };
  const auto in_order = short_names({first, second});
  EXPECT_NE(in_order.at(first), in_order.at(second));
  EXPECT_EQ(short_names({second, first}), in_order);
  EXPECT_EQ(short_names({first, second}), in_order);
  // A host file that holds the shared name itself keeps it: a real name is never taken from
  // its file, and both hashed ones move aside.
  const auto with_rival = short_names({second, shared, first});
  EXPECT_EQ(with_rival.at(shared), shared);
  EXPECT_NE(with_rival.at(first), with_rival.at(second));
}

TEST(ShortNames, ShortNamesDoNotChangeWhenTheFolderChanges) {
  test_support::TempFolder folder;
  folder.write("a long name.txt");
  Dos dos(platform::Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  const auto before = dos_test::names_of(dos_test::find_all(dos, "*.*", 0));
  for (int i = 0; i < 20; ++i) folder.write("a long name " + std::to_string(i) + ".txt");
  const auto after = dos_test::names_of(dos_test::find_all(dos, "*.*", 0));
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(std::count(after.begin(), after.end(), before[0]), 1);
}

TEST(ShortNames, LookupIgnoresCase) {
  test_support::TempFolder folder;
  folder.write("site/patro/lettrea.htm", "A");
  folder.write("site/Epoux/LettreB.Htm", "B");
  Dos dos(platform::Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  for (const auto& [dos_path, host] : std::vector<std::pair<std::string, std::string>>{
           {"c:\\site\\PATRO\\LETTREA.HTM", "site/patro/lettrea.htm"},
           {"C:\\SITE\\patro\\lettrea.htm", "site/patro/lettrea.htm"},
           {"c:/site/epoux/lettreb.htm", "site/Epoux/LettreB.Htm"}}) {
    const auto found = dos.host_path(dos_path);
    EXPECT_EQ(found.error(), DosError::none) << dos_path;
    EXPECT_EQ(found.value().path, folder.path() / host) << dos_path;
  }
  EXPECT_EQ(dos.host_path("c:\\site\\PATRO\\LETTREZ.HTM").error(), DosError::file_not_found);
  EXPECT_EQ(dos.host_path("c:\\site\\NOWHERE\\LETTREA.HTM").error(), DosError::path_not_found);
}

TEST(ShortNames, HashedNamesAreFoundByLookup) {
  test_support::TempFolder folder;
  folder.write("My Documents/family tree.html", "tree");
  Dos dos(platform::Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  const auto folders = dos_test::find_all(dos, "C:\\*.*", attribute::directory);
  ASSERT_EQ(folders.size(), 1u);
  const auto files = dos_test::find_all(dos, "C:\\" + folders[0].name + "\\*.HTM", 0);
  ASSERT_EQ(files.size(), 1u);
  const auto found = dos.host_path("C:\\" + folders[0].name + "\\" + files[0].name);
  EXPECT_EQ(found.value().path, folder.path() / "My Documents/family tree.html");
}

}  // namespace
