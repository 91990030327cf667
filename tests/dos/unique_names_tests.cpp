// One DOS name per host entry DOS sees, none shared: which spelling keeps a plain name when
// several share it, whatever order the folder was made in, and that an entry DOS does not see
// takes no name from anyone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos.hpp"
#include "tests/dos/listing.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Environment;
using platform::dos::Dos;
using platform::dos::DosError;

// A host entry beside the regular files: a symbolic link (to `target`) or a FIFO.
struct Other {
  std::string name;
  std::string target;  // empty: a FIFO
};

struct SpellingCase {
  const char* what;
  std::vector<std::string> files;  // in drive/<folder>, each holding its own name
  std::string dos_name;            // the plain name they share
  std::string keeper;              // the file that keeps it
  std::vector<Other> others = {};  // entries DOS does not see
};

// Drive C: is base/drive, so that a link can lead out of it.
void make(const test_support::TempFolder& base, const SpellingCase& c,
          const std::vector<std::string>& order) {
  for (const auto& file : order) base.write("drive/site/" + file, file);
  for (const auto& other : c.others) {
    const fs::path at = base.path() / "drive/site" / other.name;
    if (other.target.empty())
      ASSERT_EQ(mkfifo(at.c_str(), 0644), 0) << at;
    else
      fs::create_symlink(other.target, at);
  }
}

std::string read_all(Dos& dos, const std::string& path) {
  const auto file = dos.open_for_input(path);
  std::string text = dos.read(file, 100);
  dos.close(file);
  return text;
}

// The names a folder of `c`, made in `order`, shows, and where they lead.
void check(const SpellingCase& c, const std::vector<std::string>& order) {
  test_support::TempFolder base;
  ASSERT_NO_FATAL_FAILURE(make(base, c, order));
  Dos dos(Environment({"DOS_DRIVE_C=" + (base.path() / "drive").string()}));

  // Listed names: one per regular file, each leading back to its own file.
  std::map<std::string, std::string> host_of;
  for (const auto& name : dos_test::names_of(dos_test::find_all(dos, "C:\\SITE\\*.*", 0))) {
    const auto found = dos.host_path("C:\\SITE\\" + name);
    ASSERT_EQ(found.error(), DosError::none) << name;
    EXPECT_TRUE(host_of.emplace(name, found.value().path.filename().string()).second)
        << "listed twice: " << name;
  }
  std::map<std::string, int> names_per_file;
  for (const auto& [name, host] : host_of) ++names_per_file[host];
  for (const auto& file : c.files) EXPECT_EQ(names_per_file[file], 1) << file;
  EXPECT_EQ(host_of.size(), c.files.size()) << testing::PrintToString(host_of);
  EXPECT_EQ(host_of[c.dos_name], c.keeper);

  const std::string path = "C:\\SITE\\" + c.dos_name;
  platform::dos::FindData data;
  ASSERT_EQ(dos.find_first(path, 0, data), DosError::none);
  EXPECT_EQ(data.name, c.dos_name);
  EXPECT_EQ(data.size, static_cast<std::int32_t>(c.keeper.size()));
  EXPECT_EQ(dos.find_next(data), DosError::no_more_files);
  // Opened only when it is the keeper: opening a FIFO would wait for a writer.
  const auto found = dos.host_path(path);
  ASSERT_EQ(found.error(), DosError::none);
  ASSERT_EQ(found->path.filename(), c.keeper);
  EXPECT_EQ(read_all(dos, path), c.keeper);
}

TEST(UniqueNames, EverySeenEntryHasOneNameAndTheRuleDecidesWhichKeepsThePlainOne) {
  const std::vector<SpellingCase> cases = {
      {"mixed spellings only: the first in byte order",
       {"Readme.txt", "ReadMe.txt"},
       "README.TXT",
       "ReadMe.txt"},
      {"mixed spellings in extension and base",
       {"Index.htm", "index.HTM"},
       "INDEX.HTM",
       "Index.htm"},
      {"the all-upper spelling first",
       {"readme.txt", "Readme.txt", "README.TXT"},
       "README.TXT",
       "README.TXT"},
      {"the all-lower spelling when none is all upper",
       {"Readme.txt", "readme.txt"},
       "README.TXT",
       "readme.txt"},
      {"a link out of the drive takes no name",
       {"readme.txt"},
       "README.TXT",
       "readme.txt",
       {{"README.TXT", "/etc/hostname"}}},
      {"a dangling link takes no name",
       {"readme.txt"},
       "README.TXT",
       "readme.txt",
       {{"README.TXT", "NOWHERE.TXT"}}},
      {"a FIFO takes no name", {"readme.txt"}, "README.TXT", "readme.txt", {{"README.TXT", ""}}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> order = c.files;
    for (int pass = 0; pass < 2; ++pass, std::reverse(order.begin(), order.end())) {
      SCOPED_TRACE(std::string(c.what) + (pass ? ", made in reverse order" : ""));
      check(c, order);
    }
  }
}

// The page the index updater appends to: the same one in every run, the other untouched.
TEST(UniqueNames, AnAppendLandsInTheSpellingThatKeepsTheName) {
  std::vector<std::string> order = {"Index.htm", "index.HTM"};
  for (int pass = 0; pass < 2; ++pass, std::reverse(order.begin(), order.end())) {
    SCOPED_TRACE(pass ? "index.HTM made first" : "Index.htm made first");
    test_support::TempFolder folder;
    for (const auto& page : order) folder.write("site/" + page, page);
    Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
    const auto page = dos.open_for_append("C:\\SITE\\INDEX.HTM");
    dos.write(page, "+");
    dos.close(page);
    EXPECT_EQ(folder.read("site/Index.htm"), "Index.htm+");
    EXPECT_EQ(folder.read("site/index.HTM"), "index.HTM");
    const auto listed =
        dos_test::names_of(dos_test::find_all(dos, "C:\\SITE\\*.*", dos_test::every_entry));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "INDEX.HTM"), 1)
        << testing::PrintToString(listed);
  }
}

}  // namespace
