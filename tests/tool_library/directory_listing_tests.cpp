/*
 * Checks directory_listing() on host folders that stand in as DOS drives. A test creates files
 * with chosen attributes and times, makes the call with a pattern and a mask, and compares the
 * formatted lines, the count and the byte total. Those three are in-out arguments: the call writes
 * from the count onward and adds to the total, so some tests start them at values other than zero.
 * The last test checks the size column by itself.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/directory_listing.hpp"
#include "tool_library/entry_line.hpp"

using namespace tool_library;
namespace attribute = platform::dos::attribute;

namespace {

struct Stamp {
  int year, month, day, hour, minute;
};

// 12 March 1999 at 10:22 (and 40 seconds, which no entry line shows).
constexpr Stamp march_1999{1999, 3, 12, 10, 22};

// Sets a host entry's modification time, in local time as DOS reads it.
void set_time(const std::filesystem::path& path, Stamp stamp) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 1999 goes in as 99 and 2.
  local.tm_year = stamp.year - 1900;
  local.tm_mon = stamp.month - 1;
  local.tm_mday = stamp.day;
  local.tm_hour = stamp.hour;
  local.tm_min = stamp.minute;
  local.tm_sec = 40;
  // Lets mktime() decide whether summer time applies; a fixed 0 could shift a June stamp by an
  // hour.
  local.tm_isdst = -1;
  const timespec when{std::mktime(&local), 0};
  const timespec times[2] = {when, when};
  // A failure here leaves only this helper; the calling test runs on.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The arguments that directory_listing() updates. The count is separate from lines.size(), and
// tests set the two apart on purpose.
struct Listing {
  EntryList lines;
  std::int16_t count = 0;
  std::int64_t total = 0;
};

// Each test gets a new fixture with its own temporary C:, so "*.*" finds nothing left by another
// test.
class DirectoryListing : public ::testing::Test {
 protected:
  // A file on C: (`name` relative to its root, "/" between folders) with its DOS attributes and
  // time.
  void file(std::string_view name, std::string_view content, std::uint8_t attributes,
            Stamp stamp = march_1999) {
    const auto path = c.write(name, content);
    std::string dos_path = "C:\\" + std::string(name);
    std::replace(dos_path.begin(), dos_path.end(), '/', '\\');
    ASSERT_EQ(dos().set_file_attributes(dos_path, attributes), platform::dos::DosError::none);
    // Comes last, so that writing the file or setting its attributes cannot leave a newer time on
    // it.
    set_time(path, stamp);
  }
  // A host file of `size` bytes that takes no room on the disk.
  void sparse_file(std::string_view name, std::uintmax_t size) {
    // No attributes are set here, yet the expected lines end in "A": a newly made host file reads
    // as archive.
    const auto path = c.write(name);
    std::filesystem::resize_file(path, size);
    set_time(path, march_1999);
  }
  Listing list(std::string_view pattern, int mask) {
    Listing listing;
    directory_listing(test.machine(), pattern, mask, listing.lines, listing.count, listing.total);
    return listing;
  }
  // The lines in use, sorted: DOS hands entries in the host folder's order.
  static std::vector<std::string> sorted(const Listing& listing) {
    // Needs a count between 0 and lines.size(); a list whose count was set beyond its vector must
    // not come here.
    std::vector<std::string> lines(listing.lines.begin(), listing.lines.begin() + listing.count);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  platform::dos::Dos& dos() { return test.machine().dos(); }

  // Both folders are declared before the machine because its settings use their paths; being
  // destroyed in reverse order, the machine goes before the folders it uses.
  test_support::TempFolder c;
  test_support::TempFolder a_parent;  // drive A: is its missing sub-folder: no disk in it
  test_support::TestMachine test{{"DOS_DRIVE_C=" + c.path().string(), "DOS_LABEL_C=SITE",
                                  "DOS_DRIVE_A=" + (a_parent.path() / "disk").string()}};
};

TEST_F(DirectoryListing, NamesFillColumnsOneToTwelveAndTheSizeIsRightAligned) {
  struct Case {
    const char* name;
    const char* content;
    const char* line;
  };
  // A line is 40 characters: 12 for the name, 9 for the size, two blanks, 8 for the date, a blank,
  // 5 for the time, a blank and 2 flags. "A.B" becomes "A" padded to 8 and ".B" padded to 4.
  const std::vector<Case> cases = {
      {"README", "abc", "README              3  12/03/99 10:22 .A"},
      {"A.B", "", "A       .B          0  12/03/99 10:22 .A"},
      {"FILENAME.TXT", "12345", "FILENAME.TXT        5  12/03/99 10:22 .A"},
  };
  // The loop's c hides the fixture's folder of that name. Each pattern is one exact name, so files
  // from earlier rounds do not show up.
  for (const auto& c : cases) {
    file(c.name, c.content, attribute::archive);
    const Listing listing = list(std::string("C:\\") + c.name, mask_ordinary);
    ASSERT_EQ(listing.count, 1) << c.name;
    EXPECT_EQ(listing.lines[0], c.line);
    EXPECT_EQ(listing.lines[0].size(), static_cast<std::size_t>(entry_line_length));
  }
}

TEST_F(DirectoryListing, The1234ByteFileOfMarch1999) {
  file("SIZE.TXT", std::string(1234, 'x'), attribute::archive);
  // With no drive or folder in the pattern, the search runs in the current directory, here the
  // root of C:.
  const Listing listing = list("*.*", mask_ordinary);
  ASSERT_EQ(listing.count, 1);
  // Five blanks before 1234: the size text's own leading blank and four to fill the column.
  EXPECT_EQ(listing.lines[0], "SIZE    .TXT     1234  12/03/99 10:22 .A");
  EXPECT_EQ(listing.total, 1234);
}

TEST_F(DirectoryListing, TimeAndDateComeFromTheFindDataWords) {
  struct Case {
    Stamp stamp;
    std::uint8_t attributes;
    const char* line;
  };
  // A DOS date holds the year as 7 bits counted from 1980, so 1980 and 2107 are its two ends; the
  // line shows the last two digits, 07 for 2107. The read-only attribute has no flag of its own.
  const std::vector<Case> cases = {
      {{1980, 1, 1, 0, 0}, attribute::archive, "F                   1  01/01/80 00:00 .A"},
      {{2000, 12, 31, 23, 59}, 0, "F                   1  31/12/00 23:59 .."},
      {{2024, 2, 29, 9, 5}, attribute::read_only, "F                   1  29/02/24 09:05 .."},
      {{2107, 6, 15, 12, 30}, attribute::archive, "F                   1  15/06/07 12:30 .A"},
  };
  for (const auto& c : cases) {
    // Writes the same name each round, so one line is expected throughout.
    file("F", "x", c.attributes, c.stamp);
    const Listing listing = list("F", mask_ordinary);
    ASSERT_EQ(listing.count, 1);
    EXPECT_EQ(listing.lines[0], c.line) << c.stamp.year;
  }
}

TEST_F(DirectoryListing, TheHiddenFlagFollowsTheMaskNotTheFile) {
  file("PLAIN.TXT", "p", attribute::archive);
  file("HIDDEN.TXT", "hh", attribute::hidden);
  file("SYSTEM.SYS", "sss", attribute::system | attribute::archive);
  file("BOTH.DAT", "bbbb", attribute::hidden | attribute::system);

  // DOS hands no hidden or system file to mask 0.
  EXPECT_THAT(sorted(list("*.*", mask_ordinary)),
              testing::ElementsAre("PLAIN   .TXT        1  12/03/99 10:22 .A"));
  // Mask 2: DOS also hands the ordinary file, which the attribute test leaves out.
  const Listing hidden = list("*.*", mask_hidden);
  // BOTH.DAT is absent although it is hidden too: a file's hidden and system bits must equal the
  // mask's, and sharing one is not enough. The second flag still comes from the file, whose
  // archive bit is clear here.
  EXPECT_THAT(sorted(hidden), testing::ElementsAre("HIDDEN  .TXT        2  12/03/99 10:22 H."));
  EXPECT_EQ(hidden.total, 2);
  // Mask 4: a system file that is not hidden still shows "H".
  EXPECT_THAT(sorted(list("*.*", mask_system)),
              testing::ElementsAre("SYSTEM  .SYS        3  12/03/99 10:22 HA"));
  EXPECT_THAT(sorted(list("*.*", mask_hidden_system)),
              testing::ElementsAre("BOTH    .DAT        4  12/03/99 10:22 H."));
}

TEST_F(DirectoryListing, DirectoriesShowRepKeepTheParentAndAddNoSize) {
  // The listing is made inside DATA rather than the root, because a DOS root directory has no ".."
  // entry.
  c.make_folder("DATA/SUB");
  c.make_folder("DATA/OLD");
  file("DATA/F.TXT", "12345", attribute::archive);
  // Creating an entry changes its folder's modification time, so the folders are stamped once
  // everything exists. The empty name stands for the root of C:.
  for (const char* folder : {"DATA/SUB", "DATA/OLD", "DATA", ""})
    set_time(c.path() / folder, march_1999);
  ASSERT_EQ(dos().change_directory("\\DATA"), platform::dos::DosError::none);

  Listing listing = list("*.*", mask_directory);
  EXPECT_THAT(sorted(listing), testing::ElementsAre("..              [REP]  12/03/99 10:22 ..",
                                                    "OLD             [REP]  12/03/99 10:22 ..",
                                                    "SUB             [REP]  12/03/99 10:22 .."));
  // The 5 bytes of F.TXT are not counted, since this mask does not list it.
  EXPECT_EQ(listing.total, 0);

  // The same folder listed for files: "." and ".." and the sub-directories are not files.
  EXPECT_THAT(sorted(list("*.*", mask_ordinary)),
              testing::ElementsAre("F       .TXT        5  12/03/99 10:22 .A"));
}

TEST_F(DirectoryListing, TheVolumeLabelShowsVol) {
  file("F.TXT", "12345", attribute::archive);
  set_time(c.path(), march_1999);  // the label's time is its drive's
  const Listing listing = list("*.*", mask_volume_label);
  EXPECT_THAT(sorted(listing), testing::ElementsAre("SITE            [VOL]  12/03/99 10:22 .."));
  EXPECT_EQ(listing.total, 0);
}

TEST_F(DirectoryListing, AppendsAfterTheCountAndAddsToTheTotal) {
  file("ONE.TXT", "1", attribute::archive);
  file("TWO.TXT", "22", attribute::archive);
  Listing listing;
  // With a count of 2 the two files go to indices 2 and 3, replacing the texts there, so the
  // vector stays at 4 lines. The total becomes 1000 + 1 + 2 = 1003.
  listing.lines = {"kept", "also kept", "overwritten", "left alone"};
  listing.count = 2;
  listing.total = 1000;
  directory_listing(test.machine(), "*.*", mask_ordinary, listing.lines, listing.count,
                    listing.total);
  EXPECT_EQ(listing.count, 4);
  EXPECT_EQ(listing.total, 1003);
  ASSERT_EQ(listing.lines.size(), 4u);
  EXPECT_EQ(listing.lines[0], "kept");
  EXPECT_EQ(listing.lines[1], "also kept");
  EXPECT_THAT(sorted(listing), testing::Contains("ONE     .TXT        1  12/03/99 10:22 .A"));
  EXPECT_THAT(sorted(listing), testing::Contains("TWO     .TXT        2  12/03/99 10:22 .A"));
}

TEST_F(DirectoryListing, StopsAt512Lines) {
  for (const char* name : {"A", "B", "C"}) file(name, "x", attribute::archive);
  struct Case {
    std::int16_t start, end;
  };
  // Three one-byte files are on offer, so the total equals the number of lines added: from 510 two
  // fit, from 511 one, from 512 none. A count already past the limit, such as 600, is left as it
  // is and not cut back to 512.
  for (const Case& c : {Case{510, 512}, Case{511, 512}, Case{512, 512}, Case{600, 600}}) {
    Listing listing;
    // The vector is still empty, so the call itself has to make room for the indices below the
    // count.
    listing.count = c.start;
    directory_listing(test.machine(), "*.*", mask_ordinary, listing.lines, listing.count,
                      listing.total);
    EXPECT_EQ(listing.count, c.end) << c.start;
    EXPECT_EQ(listing.total, c.end - c.start) << c.start;
    // The vector grows to hold the lines added, and only those.
    EXPECT_EQ(listing.lines.size(), static_cast<std::size_t>(c.start < c.end ? c.end : 0));
  }
}

TEST_F(DirectoryListing, APatternThatFindsNothingLeavesListCountAndTotal) {
  file("F.TXT", "x", attribute::archive);
  const std::vector<std::string> patterns = {
      "C:\\NOWHERE\\*.*",  // a missing directory
      "*.BAK",             // nothing matches
      "A:*.*",             // a drive with no disk in it
      "Q:*.*",             // a drive that does not exist
      "F.TXT\\*.*",        // a file is no directory
  };
  for (const auto& pattern : patterns) {
    Listing listing;
    // Starting values other than the defaults show that a failed search neither clears nor resets
    // anything; it raises no error either.
    listing.lines = {"before"};
    listing.count = 1;
    listing.total = 77;
    directory_listing(test.machine(), pattern, mask_ordinary, listing.lines, listing.count,
                      listing.total);
    EXPECT_EQ(listing.count, 1) << pattern;
    EXPECT_EQ(listing.total, 77) << pattern;
    EXPECT_EQ(listing.lines, EntryList{"before"}) << pattern;
  }
}

TEST_F(DirectoryListing, DosReadsThePatternUpToItsFirstNul) {
  file("F.TXT", "x", attribute::archive);
  // The length 11 covers both names and the NUL between them; without it the string would end at
  // the NUL and the test would prove nothing.
  EXPECT_EQ(list(std::string("F.TXT\0*.BAK", 11), mask_ordinary).count, 1);
}

TEST_F(DirectoryListing, ANegativeCountIsAnIllegalFunctionCall) {
  file("F.TXT", "x", attribute::archive);
  Listing listing;
  // The count is where the next line goes, so a negative one names no place in the list; a file
  // that matches is there to be added.
  listing.count = -1;
  EXPECT_THAT(
      [&] {
        directory_listing(test.machine(), "*.*", mask_ordinary, listing.lines, listing.count,
                          listing.total);
      },
      testing::Throws<platform::RuntimeError>(testing::Property(
          &platform::RuntimeError::kind, platform::ErrorKind::illegal_function_call)));
}

TEST_F(DirectoryListing, SizesFromOneHundredMillionBytesShowInMegabytes) {
  sparse_file("BIG.DAT", 100'000'000);
  // The capped size is what gets shown and added: 2,147,483,647 / 1,048,576 is just under 2048 and
  // is cut to 2047. The three sizes sum to 2,347,483,646, more than a signed 32-bit total could
  // hold.
  sparse_file("HUGE.DAT", 5'000'000'000);  // DOS reads it as 2,147,483,647 bytes
  sparse_file("JUST.DAT", 99'999'999);
  const Listing listing = list("*.*", mask_ordinary);
  EXPECT_THAT(sorted(listing), testing::ElementsAre("BIG     .DAT    95 Mo  12/03/99 10:22 .A",
                                                    "HUGE    .DAT  2047 Mo  12/03/99 10:22 .A",
                                                    "JUST    .DAT 99999999  12/03/99 10:22 .A"));
  // Past what 32 bits hold, with no overflow.
  EXPECT_EQ(listing.total, 100'000'000LL + 2'147'483'647LL + 99'999'999LL);
}

TEST(SizeColumn, Table) {
  // The switch to megabytes comes at a decimal 100,000,000, but the unit is 1,048,576 bytes, so
  // that size shows as 95. Fractions are dropped: 104,857,599 is one byte short of 100 units and
  // shows 99. Every result is 9 characters wide.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, "        0"},
      {1234, "     1234"},
      {99'999'999, " 99999999"},
      {100'000'000, "    95 Mo"},
      {104'857'599, "    99 Mo"},
      {104'857'600, "   100 Mo"},
      {2'147'483'647, "  2047 Mo"},
  };
  for (const auto& [size, expected] : cases) EXPECT_EQ(size_column(size), expected) << size;
}

}  // namespace
