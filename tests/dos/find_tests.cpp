// Find first and find next: attribute masks, wildcards, find data, search state.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <limits>

#include "platform/dos/attributes.hpp"
#include "platform/dos/dos.hpp"
#include "platform/dos/short_names.hpp"
#include "platform/letter_case.hpp"
#include "tests/dos/listing.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace attribute = platform::dos::attribute;
using dos_test::find_all;
using dos_test::names_of;
using platform::Environment;
using platform::dos::Dos;
using platform::dos::DosError;
using platform::dos::FindData;
using ::testing::UnorderedElementsAreArray;

// What find first answers for `pattern`, the find data left aside.
DosError first_answer(Dos& dos, std::string_view pattern) {
  // The find data is thrown away on return, so a search begun here cannot be continued with
  // find_next.
  FindData data;
  // Mask 0 admits ordinary and read-only files, so a hidden file or a folder of the wanted name
  // counts as not there.
  return dos.find_first(pattern, 0, data);
}

// One file of every kind, a sub-directory and a label.
class MaskFolder : public ::testing::Test {
 protected:
  // The files are written after `dos` was built, since members come before the constructor body:
  // the searches must read the folder when they run. The file ordinary.txt is left unmarked on
  // purpose, to show what a plain host file reads as.
  MaskFolder() {
    folder.write("ordinary.txt");
    mark(folder.write("READONLY.TXT"), attribute::read_only | attribute::archive);
    mark(folder.write("hidden.txt"), attribute::hidden);
    mark(folder.write("system.txt"), attribute::system);
    mark(folder.write("hidsys.txt"), attribute::hidden | attribute::system);
    folder.make_folder("subdir");
    folder.write("subdir/inner.txt");
  }
  // The assertion returns from the function it stands in, which must return void; in a helper it
  // can be used on behalf of the constructor. A failure leaves this call alone, and the
  // constructor goes on with its next file.
  static void mark(const std::filesystem::path& file, std::uint8_t bits) {
    ASSERT_TRUE(platform::dos::write_dos_attributes(file, bits));
  }
  // Declared before `dos`, whose initializer asks for this folder's path: members are initialized
  // in the order of their declaration.
  test_support::TempFolder folder;
  // The label has eleven letters, as many as a name of eight and three can hold, so it comes back
  // as GENEALOG.IE1.
  Dos dos{Environment({"DOS_DRIVE_C=" + folder.path().string(), "DOS_LABEL_C=genealogie1"})};
};

// An entry is left out when it has a bit of 2, 4 or 16 that the mask lacks. HIDSYS.TXT has 2 and
// 4: mask 2 leaves the 4 uncovered, mask 6 covers both. Extra bits in the mask do no harm, so
// ordinary files appear under each mask without the label bit. Mask 16 in the root adds SUBDIR but
// no dot entries.
TEST_F(MaskFolder, AnEntryIsFoundWhenItsHiddenSystemAndDirectoryBitsLieWithinTheMask) {
  const std::vector<std::pair<std::uint8_t, std::vector<std::string>>> cases = {
      {0, {"ORDINARY.TXT", "READONLY.TXT"}},
      {attribute::read_only, {"ORDINARY.TXT", "READONLY.TXT"}},  // never matters
      {attribute::archive, {"ORDINARY.TXT", "READONLY.TXT"}},    // never matters
      {2, {"ORDINARY.TXT", "READONLY.TXT", "HIDDEN.TXT"}},
      {4, {"ORDINARY.TXT", "READONLY.TXT", "SYSTEM.TXT"}},
      {6, {"ORDINARY.TXT", "READONLY.TXT", "HIDDEN.TXT", "SYSTEM.TXT", "HIDSYS.TXT"}},
      {16, {"ORDINARY.TXT", "READONLY.TXT", "SUBDIR"}},
      {22, {"ORDINARY.TXT", "READONLY.TXT", "HIDDEN.TXT", "SYSTEM.TXT", "HIDSYS.TXT", "SUBDIR"}},
      {8, {"GENEALOG.IE1"}},
      {8 | 22, {"GENEALOG.IE1"}},  // with the label bit, the label alone
  };
  // The matcher ignores order but not number, so an entry returned twice fails as well as a lost
  // one. The mask is printed through int because a std::uint8_t would be written as a character.
  for (const auto& [mask, names] : cases)
    EXPECT_THAT(names_of(find_all(dos, "C:\\*.*", mask)), UnorderedElementsAreArray(names))
        << "mask " << int(mask);
}

// Masks 0, 2 and 4 each lack at least one of the two bits, so the count comes from mask 6.
TEST_F(MaskFolder, AFileBothHiddenAndSystemIsFoundByMaskSixOnly) {
  // The file chooser lists masks 2, 4 and 6 in turn: the file comes up once, not three times.
  int times = 0;
  // A pattern without drive or path searches the current directory, here still the root of C:.
  for (std::uint8_t mask : {0, 2, 4, 6})
    for (const auto& name : names_of(find_all(dos, "*.*", mask))) times += name == "HIDSYS.TXT";
  EXPECT_EQ(times, 1);
}

// Attributes come back as stored, whatever the mask was. The unmarked file reads as archive, while
// a file marked hidden reads as hidden without archive: the written byte replaces the default and
// is not added to it.
TEST_F(MaskFolder, FindDataCarriesTheAttributeByte) {
  // Mask 22 is 2 + 4 + 16, which admits everything in the folder; the label needs a search of its
  // own with 8.
  EXPECT_THAT(find_all(dos, "*.*", 22),
              UnorderedElementsAreArray(std::vector<dos_test::Found>{
                  {"ORDINARY.TXT", attribute::archive},
                  {"READONLY.TXT", attribute::read_only | attribute::archive},
                  {"HIDDEN.TXT", attribute::hidden},
                  {"SYSTEM.TXT", attribute::system},
                  {"HIDSYS.TXT", attribute::hidden | attribute::system},
                  {"SUBDIR", attribute::directory}}));
  EXPECT_EQ(find_all(dos, "*.*", 8), (std::vector<dos_test::Found>{{"GENEALOG.IE1", 8}}));
}

// Here the order is compared too: the dot entries must come before the files.
TEST_F(MaskFolder, ASubDirectoryBeginsWithDotAndDotDot) {
  EXPECT_EQ(find_all(dos, "C:\\SUBDIR\\*.*", 16),
            (std::vector<dos_test::Found>{{".", attribute::directory},
                                          {"..", attribute::directory},
                                          {"INNER.TXT", attribute::archive}}));
  // The dot entries have the directory bit, so mask 0 leaves them out like other folders.
  EXPECT_EQ(names_of(find_all(dos, "C:\\SUBDIR\\*.*", 0)), std::vector<std::string>{"INNER.TXT"});
  // From here on a bare pattern is searched in SUBDIR, which must give the same list as the full
  // path did.
  ASSERT_EQ(dos.change_directory("SUBDIR"), DosError::none);
  EXPECT_EQ(names_of(find_all(dos, "*.*", 16)), (std::vector<std::string>{".", "..", "INNER.TXT"}));
  // The label belongs to the drive and is found from any directory of it.
  EXPECT_EQ(names_of(find_all(dos, "*.*", 8)), std::vector<std::string>{"GENEALOG.IE1"});
}

// A page is probed by its full name with mask 0. The folder lettrea.htm has the name of a page and
// must still count as absent, for its directory bit is not in the mask.
TEST_F(MaskFolder, TheLetterPageProbeFindsOrdinaryAndReadOnlyFilesOnly) {
  folder.make_folder("lettrea.htm");
  const std::vector<std::pair<std::string, bool>> probes = {
      {"C:\\ORDINARY.TXT", true}, {"c:\\readonly.txt", true},   {"C:\\HIDDEN.TXT", false},
      {"C:\\SYSTEM.TXT", false},  {"C:\\HIDSYS.TXT", false},    {"C:\\LETTREA.HTM", false},
      {"C:\\MISSING.TXT", false}, {"C:\\NOWHERE\\X.HTM", false}};
  // The exact error is left open, since a missing file and a missing folder answer differently.
  for (const auto& [path, found] : probes) {
    FindData data;
    EXPECT_EQ(dos.find_first(path, 0, data) == DosError::none, found) << path;
    // A name without wildcards has one match at the most, so the search is over after a hit, and
    // after a failed start it cannot be continued either.
    EXPECT_NE(dos.find_next(data), DosError::none) << path;
  }
}

TEST(Find, WildcardsMatchAsInDosEightThreeNames) {
  test_support::TempFolder folder;
  for (const auto* name :
       {"README", "A.B", "FILENAME.TXT", "LETTREA.HTM", "LETTREB.HTM", "LETTRE0.HTM", "index.htm"})
    folder.write(name);
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"*.*",
       {"README", "A.B", "FILENAME.TXT", "LETTREA.HTM", "LETTREB.HTM", "LETTRE0.HTM", "INDEX.HTM"}},
      {"????????.???",
       {"README", "A.B", "FILENAME.TXT", "LETTREA.HTM", "LETTREB.HTM", "LETTRE0.HTM", "INDEX.HTM"}},
      {"*", {"README"}},  // no dot: the extension must be blank
      {"*.", {"README"}},
      {"LETTRE?.HTM", {"LETTREA.HTM", "LETTREB.HTM", "LETTRE0.HTM"}},
      {"LETTR*A.HTM", {"LETTREA.HTM", "LETTREB.HTM", "LETTRE0.HTM"}},  // past * is ignored
      {"?.*", {"A.B"}},
      {"*.H?M", {"LETTREA.HTM", "LETTREB.HTM", "LETTRE0.HTM", "INDEX.HTM"}},
      {"*.H", {}},
      {"index.htm", {"INDEX.HTM"}},
      {"NOTHING.*", {}},
  };
  for (const auto& [pattern, names] : cases)
    EXPECT_THAT(names_of(find_all(dos, pattern, 0)), UnorderedElementsAreArray(names)) << pattern;
}

// The error tells how far the search got: a missing or unusable folder on the way is
// path_not_found, while a folder that was reached but holds no match is no_more_files.
TEST(Find, AMissingFolderOrDriveOrNoMatchFails) {
  test_support::TempFolder folder;
  folder.write("SITE/INDEX.HTM");
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  FindData data;
  EXPECT_EQ(dos.find_first("C:\\NOWHERE\\*.*", 0, data), DosError::path_not_found);
  // INDEX.HTM exists but is a file, so it cannot stand as a folder in the path.
  EXPECT_EQ(dos.find_first("C:\\SITE\\INDEX.HTM\\*.*", 0, data), DosError::path_not_found);
  EXPECT_EQ(dos.find_first("Q:\\*.*", 0, data), DosError::invalid_drive);
  EXPECT_EQ(dos.find_first("C:\\SITE\\*.TXT", 0, data), DosError::no_more_files);
  // After the last backslash the pattern is empty, which matches nothing and does not stand for
  // the whole folder.
  EXPECT_EQ(dos.find_first("C:\\SITE\\", 0, data), DosError::no_more_files);
  EXPECT_EQ(dos.find_first("C:\\*.*", 8, data), DosError::no_more_files);  // no label
  // The find data comes from the failed search just above: going on with it must end cleanly and
  // not return an entry.
  EXPECT_EQ(dos.find_next(data), DosError::no_more_files);
}

TEST(Find, TimeAndDateWordsOfAFileDated12March1999At1022) {
  test_support::TempFolder folder;
  const auto file = folder.write("DATED.TXT", std::string(1234, 'x'));
  // Years count from 1900 and months from 0. The time is local, as DOS times are, and -1 for
  // daylight saving lets mktime work out whether it applies on that day.
  std::tm local{};
  local.tm_year = 1999 - 1900;
  local.tm_mon = 3 - 1;
  local.tm_mday = 12;
  local.tm_hour = 10;
  local.tm_min = 22;
  local.tm_sec = 41;
  local.tm_isdst = -1;
  // The first entry is the time of access, the second that of modification; both are set alike.
  const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  FindData data;
  ASSERT_EQ(dos.find_first("DATED.TXT", 0, data), DosError::none);
  // Seconds are held in pairs to fit five bits, so 41 becomes 20 and reads back as 40. The word is
  // 20480 + 704 + 20 = 21204.
  EXPECT_EQ(data.time, (10 << 11) | (22 << 5) | (41 / 2));
  // Years count from 1980 and months from 1: 19 * 512 + 3 * 32 + 12 = 9836.
  EXPECT_EQ(data.date, ((1999 - 1980) << 9) | (3 << 5) | 12);
  EXPECT_EQ(data.size, 1234);
  EXPECT_EQ(data.attribute, attribute::archive);
}

// The date word counts years from 1980 in unsigned bits, so an earlier year would wrap into a late
// one if it were not clamped.
TEST(Find, DatesOutsideWhatDosCanHoldAreClamped) {
  test_support::TempFolder folder;
  const auto file = folder.write("OLD.TXT");
  const timespec times[2] = {{0, 0}, {0, 0}};  // 1970
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  FindData data;
  ASSERT_EQ(dos.find_first("OLD.TXT", 0, data), DosError::none);
  EXPECT_EQ(data.date, (0 << 9) | (1 << 5) | 1);  // 1 January 1980
  // The time of day is clamped along with the date, to midnight, whatever the local time zone
  // makes of the host's stamp.
  EXPECT_EQ(data.time, 0);
}

// The size field is a signed 32-bit number. Three gigabytes, 3,221,225,472, would read as
// -1,073,741,824 if merely cut to 32 bits.
TEST(Find, SizesBeyond31BitsReadAsTheLargestSize) {
  test_support::TempFolder folder;
  constexpr off_t largest = std::numeric_limits<std::int32_t>::max();
  // The limit itself, 2,147,483,647, must pass unchanged; one byte more is the first size to be
  // held down.
  const std::vector<std::pair<off_t, std::int32_t>> cases = {
      {largest, largest}, {largest + 1, largest}, {off_t{3} << 30, largest}};
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  for (const auto& [host_size, dos_size] : cases) {
    // Sparse: no disk space is used.
    const auto file = folder.write("BIG.DAT");
    // Here truncate lengthens the file, leaving a hole in place of data.
    ASSERT_EQ(truncate(file.c_str(), host_size), 0);
    FindData data;
    ASSERT_EQ(dos.find_first("BIG.DAT", 0, data), DosError::none);
    EXPECT_EQ(data.size, dos_size) << host_size;
  }
}

TEST(Find, AFolderLongerThanOneReadOfTheKernelIsListedWhole) {
  // Some 32 entries of this length fill a kilobyte: the folder takes several reads.
  constexpr int files = 3000;
  test_support::TempFolder folder;
  std::vector<std::string> names;
  for (int i = 0; i < files; ++i) {
    // Counting from 1000000 keeps seven digits after the F, so the names fill eight places exactly
    // and stand as they are, with no shortened ones among them.
    names.push_back("F" + std::to_string(1000000 + i) + ".TXT");
    folder.write(names.back());
  }
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  // Comparing the whole list shows an entry lost or repeated where one read ends and the next
  // begins.
  EXPECT_THAT(names_of(find_all(dos, "*.*", 0)), UnorderedElementsAreArray(names));
}

// A name without wildcards is looked up: its own spelling and the lower-case one first, the
// folder read only when neither is there.
TEST(ExactProbe, FindsEachHostSpellingUnderItsDosNameAndTheRivalsUnderTheirHashedNames) {
  // The host's file system must tell letter case apart, or README.TXT and readme.txt would be one
  // file. The contents have lengths from 1 to 7, so the size found tells which file answered.
  test_support::TempFolder folder;
  folder.write("LETTREA.HTM", "1");
  folder.write("lettreb.htm", "22");
  folder.write("LettreC.Htm", "333");
  folder.write("README.TXT", "4444");
  folder.write("readme.txt", "55555");  // the upper-case spelling keeps the plain name
  folder.write("Notes.md", "666666");
  folder.write("notes.md", "7777777");  // no upper-case spelling: the lower-case one keeps it
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  const std::vector<std::pair<std::string, std::int32_t>> probes = {
      {"LETTREA.HTM", 1},
      {"lettreb.htm", 2},
      {"LETTREC.HTM", 3},
      {"README.TXT", 4},
      {platform::dos::hashed_short_name("readme.txt"), 5},
      {platform::dos::hashed_short_name("Notes.md"), 6},
      {"NOTES.MD", 7},
  };
  for (const auto& [name, size] : probes) {
    FindData data;
    ASSERT_EQ(dos.find_first("C:\\" + name, 0, data), DosError::none) << name;
    // The name comes back in upper case, whichever way the probe and the host file spell it.
    EXPECT_EQ(data.name, platform::upper_case(name));
    EXPECT_EQ(data.size, size) << name;
    EXPECT_EQ(dos.find_next(data), DosError::no_more_files) << name;
  }
  EXPECT_EQ(first_answer(dos, "C:\\LETTRED.HTM"), DosError::no_more_files);
}

TEST(ExactProbe, SeesTheFolderAsItIsAtEachCall) {
  test_support::TempFolder folder;
  folder.make_folder("site/PATRO");
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  // The same `dos` is used throughout, so whatever it keeps from one probe must not outlive the
  // next change.
  auto probe = [&] { return first_answer(dos, "C:\\SITE\\PATRO\\LETTREA.HTM"); };
  EXPECT_EQ(probe(), DosError::no_more_files);
  folder.write("site/PATRO/lettrea.htm");
  EXPECT_EQ(probe(), DosError::none);
  // The mixed spelling is neither the probe's own nor the lower-case one, so this page can be
  // found by reading the folder but not by a direct lookup.
  std::filesystem::rename(folder.path() / "site/PATRO/lettrea.htm",
                          folder.path() / "site/PATRO/LettreA.htm");
  EXPECT_EQ(probe(), DosError::none);
  std::filesystem::remove(folder.path() / "site/PATRO/LettreA.htm");
  EXPECT_EQ(probe(), DosError::no_more_files);
  std::filesystem::remove_all(folder.path() / "site");
  // The answer changes in kind once the folder is gone: before, the folder was there without the
  // page.
  EXPECT_EQ(probe(), DosError::path_not_found);
}

// Size and attributes must be those of the file led to. The link LETTREA.HTM itself would have the
// length of its target's text, 17, where the page has 4.
TEST(ExactProbe, ALinkIsFollowedAndALinkToNothingIsAbsent) {
  test_support::TempFolder folder;
  folder.write("pages/LETTREA.HTM", "page");
  std::filesystem::create_symlink("pages", folder.path() / "LINKED");
  std::filesystem::create_symlink("pages/LETTREA.HTM", folder.path() / "LETTREA.HTM");
  std::filesystem::create_symlink("nowhere.htm", folder.path() / "LETTREB.HTM");
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  for (const char* path : {"C:\\LINKED\\LETTREA.HTM", "C:\\LETTREA.HTM"}) {
    FindData data;
    ASSERT_EQ(dos.find_first(path, 0, data), DosError::none) << path;
    EXPECT_EQ(data.size, 4) << path;
    EXPECT_EQ(data.attribute, attribute::archive) << path;
  }
  EXPECT_EQ(first_answer(dos, "C:\\LETTREB.HTM"), DosError::no_more_files);
}

// The folder is removed on the host after it became the current directory, so a bare name has
// nowhere to be looked up. An exact name and a wildcard must agree on the error.
TEST(ExactProbe, InADirectoryThatHasGoneThePathIsNotFound) {
  test_support::TempFolder folder;
  folder.write("SUB/X.TXT");
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  ASSERT_EQ(dos.change_directory("SUB"), DosError::none);
  std::filesystem::remove_all(folder.path() / "SUB");
  for (const char* pattern : {"X.TXT", "*.*"})
    EXPECT_EQ(first_answer(dos, pattern), DosError::path_not_found) << pattern;
}

// Each search has its place in its own find data, so steps of one must not move the other, though
// both run over the same folder through the same `dos`.
TEST(Find, TwoSearchesInterleave) {
  test_support::TempFolder folder;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("FILE" + std::to_string(i) + ".TXT");
    folder.write(names.back());
  }
  Dos dos(Environment({"DOS_DRIVE_C=" + folder.path().string()}));
  FindData first, second;
  std::vector<std::string> by_first, by_second;
  ASSERT_EQ(dos.find_first("*.TXT", 0, first), DosError::none);
  by_first.push_back(first.name);
  ASSERT_EQ(dos.find_first("*.TXT", 0, second), DosError::none);
  by_second.push_back(second.name);
  bool first_on = true, second_on = true;
  // The second search takes two steps a round and ends in the 20th, when the first has 21 of the
  // 40 names and must finish alone.
  while (first_on || second_on) {
    // The comparison is made before the assignment, so the flag becomes false at the first error
    // and that search is not called again.
    if (first_on && (first_on = dos.find_next(first) == DosError::none))
      by_first.push_back(first.name);
    for (int twice = 0; twice < 2 && second_on; ++twice)
      if ((second_on = dos.find_next(second) == DosError::none))
        by_second.push_back(second.name);
  }
  EXPECT_THAT(by_first, UnorderedElementsAreArray(names));
  EXPECT_THAT(by_second, UnorderedElementsAreArray(names));
}

}  // namespace
