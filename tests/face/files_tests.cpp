// The face's file chooser and drive services on real folders: the chosen file with its host
// path, what the chooser keeps between openings, free space past DOS's 2 GiB, listings, drives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "platform/toolkit/toolkit.hpp"
#include "sylvanet/tools/tools.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/drive_services.hpp"
#include "tool_library/face/machine_loan.hpp"

namespace {

using sylvanet::tools::ChosenFile;
using sylvanet::tools::Key;
using sylvanet::tools::Listed;
using sylvanet::tools::MachineSetup;
using sylvanet::tools::Tools;

// The chooser's edit field, on screen row 6.
constexpr int edit_row = 6;

// Checks the DOS view of files and drives against the host's own. The tests write real files into
// temporary folders, map those folders to drive letters through the machine's settings, then
// compare what the tools answer with the host's paths, sizes and free space. GoogleTest builds the
// fixture anew for each test, so the folders start empty, while within a test the tools carry
// their current drive, directory and last search from one call to the next.
class FaceFiles : public ::testing::Test {
 protected:
  // A: points at a folder that is not created, so it behaves as a drive with no disk in it.
  MachineSetup on_drives() const {
    return {.kind = MachineSetup::scripted,
            .settings = {{"DOS_DRIVE_C=" + c.path().string(), "DOS_DRIVE_D=" + d.path().string(),
                          "DOS_DRIVE_A=" + (d.path() / "no-disk").string()}}};
  }
  // Tab to the list, Enter on its first entry: the only file of a folder.
  std::optional<ChosenFile> choose_first(Tools& tools, const std::string& search_text) {
    // Queued before the call, which returns only once the chooser has its answer. The search text
    // should match a single file, or the first entry depends on the listing's order.
    tools.script().key(Key::tab).key(Key::enter);
    return tools.choose_file({.search_text = search_text});
  }

  test_support::TempFolder c, d;
};

// Returns void because ASSERT_EQ needs it. A failure there leaves only this helper, and the
// calling test runs on.
void set_time(const std::filesystem::path& file, int year, int month, int day, int hour, int minute,
              int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0: December 2026 is stored as 126 and 11.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether summer time applies, so the hour given stays the local clock's
  // hour.
  local.tm_isdst = -1;
  // The first entry is the access time, the second the modification time.
  const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(FaceFiles, TheChosenFileIsItsDosNameItsHostFileAndWhatDosKnowsOfIt) {
  const auto notes = c.write("work/notes.txt", "hello");
  set_time(notes, 2026, 12, 31, 18, 5, 42);
  // Taking away write permission is what makes the file answer as read_only below.
  ASSERT_EQ(chmod(notes.c_str(), 0444), 0);
  Tools tools(on_drives());
  const auto file = choose_first(tools, "c:\\work\\*.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->dos_path, "C:\\WORK\\NOTES.TXT");
  // The host path keeps the lower-case spelling on disk, although the DOS path is in capitals.
  EXPECT_EQ(file->host_path, notes);
  EXPECT_EQ(file->name, "NOTES");
  EXPECT_EQ(file->extension, "TXT");
  EXPECT_EQ(file->size, 5);
  // The entry line's year has two digits; the time stamp has all four, and the seconds.
  EXPECT_EQ(file->modified, (sylvanet::tools::FileTime{2026, 12, 31, 18, 5, 42}));
  EXPECT_EQ(file->attributes, (sylvanet::tools::Attributes{.read_only = true, .archive = true}));
  EXPECT_EQ(file->entry_line, "C:\\WORK\\NOTES   .TXT        5  31/12/26 18:05 .A");
  EXPECT_TRUE(tools.script().finished());
}

TEST_F(FaceFiles, AHashedOrExtensionlessNameLeadsToItsHostFile) {
  // One name is too long for eight characters and three, the other has no extension.
  for (const char* host_name : {"Long item name.tex", "README"}) {
    SCOPED_TRACE(host_name);
    // A folder for each pass, so that the file just written is the only one listed.
    test_support::TempFolder folder;
    const auto host_file = folder.write(host_name, "x");
    Tools tools(
        {.kind = MachineSetup::scripted, .settings = {{"DOS_DRIVE_C=" + folder.path().string()}}});
    const auto file = choose_first(tools, "C:\\*.*");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->host_path, host_file);
    EXPECT_EQ(tools.host_path(file->dos_path), host_file);
    // The dot is there only when an extension follows: README gives "C:\README", with none at the
    // end.
    EXPECT_EQ(file->dos_path,
              "C:\\" + file->name + (file->extension.empty() ? "" : ".") + file->extension);
  }
}

TEST_F(FaceFiles, TheChooserComesBackWhereItWasLeftAndACancelAnswersNothing) {
  c.write("a.txt");
  c.write("b.doc");
  Tools tools(on_drives());
  EXPECT_EQ(tools.chooser_search_text(), "");
  // Two files exist, but the pattern leaves only b.doc to be the first entry.
  ASSERT_TRUE(choose_first(tools, "*.doc"));
  // What is kept is the full form: "*.doc" has gained its drive and directory, and capitals.
  EXPECT_EQ(tools.chooser_search_text(), "C:\\*.DOC");
  std::string edit;
  // The field has to be read while the chooser is open, before Escape closes it. Screen row 6 is
  // index 5.
  tools.script().then([&] { edit = tools.screen_rows()[edit_row - 1]; }).key(Key::escape);
  EXPECT_EQ(tools.choose_file(), std::nullopt);
  EXPECT_NE(edit.find("│ C:\\*.DOC "), std::string::npos) << edit;
  // The caller's drive and directory are its own again.
  EXPECT_EQ(tools.current_directory(), "C:\\");
}

TEST_F(FaceFiles, FreeSpaceIsTheHostsPastWhatDosCanSay) {
  Tools tools(on_drives());
  // The keyword is required: the function of the same name hides the type.
  struct statvfs disk;
  ASSERT_EQ(statvfs(c.path().c_str(), &disk), 0);
  // Free blocks are counted in units of f_frsize. Widening first makes the product a 64-bit one.
  const std::uint64_t host = std::uint64_t{disk.f_frsize} * disk.f_bavail;
  // Other programs write to the disk meanwhile.
  constexpr std::uint64_t slack = 64ULL << 20;
  const std::uint64_t face = tools.free_disk_space("C:");
  // The values are unsigned, so the smaller is taken from the larger; the other way round would
  // wrap to a huge number.
  EXPECT_LT(face > host ? face - host : host - face, slack);
  // The current drive and a path on it name the same disk, read a moment apart.
  const std::uint64_t current = tools.free_disk_space();
  const std::uint64_t on_path = tools.free_disk_space("c:\\WHATEVER");
  EXPECT_LT(current > on_path ? current - on_path : on_path - current, slack);
  EXPECT_EQ(tools.free_disk_space("Q:"), 0u) << "no such drive";
  EXPECT_EQ(tools.free_disk_space("A:"), 0u) << "no disk";
  // Stands after the checks that hold on any disk, because the skip leaves the test here. The
  // limit is 2147483647 bytes.
  if (host <= std::numeric_limits<std::int32_t>::max())
    GTEST_SKIP() << "the disk has less than 2 GiB free: no figure past DOS's to compare";
  // DOS's 16-bit factors stop just short of 2 GiB.
  test_support::TestMachine entry_points({"DOS_DRIVE_C=" + c.path().string()});
  const std::int32_t dos = tool_library::free_disk_space(entry_points.machine(), "C:");
  EXPECT_LT(dos, std::numeric_limits<std::int32_t>::max());
  EXPECT_GT(face, std::uint64_t{std::numeric_limits<std::int32_t>::max()});
}

TEST_F(FaceFiles, DrivesDirectoriesAndListings) {
  c.write("WORK/README", "12");
  c.write("WORK/SUB/DEEP.C", "1");
  Tools tools(on_drives());
  // Three letters are mapped, but A: is not in the count.
  EXPECT_EQ(tools.drive_count(), 2);
  EXPECT_EQ(tools.walk_directory_path("\\work\\sub"), "\\WORK\\SUB");
  EXPECT_EQ(tools.current_directory(), "C:\\WORK\\SUB");
  // The walk stops at the last directory that exists: ".." leads from \WORK\SUB to \WORK, and
  // NOWHERE is not found there. The drive stays in \WORK, which the relative listing below relies
  // on.
  EXPECT_EQ(tools.walk_directory_path("..\\NOWHERE"), "\\WORK");
  const auto files = tools.directory_listing("*.*");
  // An assertion that ends the test, since the next line would index an empty vector.
  ASSERT_EQ(files.lines.size(), 1u);
  EXPECT_EQ(files.lines[0].substr(0, 21), "README              2");
  EXPECT_EQ(files.total_bytes, 2);
  const auto folders = tools.directory_listing("C:\\WORK\\*.*", Listed::directories);
  ASSERT_EQ(folders.lines.size(), 2u);
  EXPECT_EQ(folders.lines[1].substr(0, 21), "SUB             [REP]");
  EXPECT_EQ(folders.total_bytes, 0);
  EXPECT_EQ(tools.host_path("C:\\WORK\\SUB\\deep.c"), c.path() / "WORK/SUB/DEEP.C");
  EXPECT_EQ(tools.host_path("C:\\WORK\\NONE"), std::nullopt);
  EXPECT_EQ(tools.select_drive("d"), "D:");
  EXPECT_EQ(tools.current_drive(), "D:");
}

TEST_F(FaceFiles, GivingUpOnADriveAnswersNothingAndLeavesTheDriveAsItWas) {
  test_support::TestMachine test(
      {"DOS_DRIVE_C=" + c.path().string(), "DOS_DRIVE_A=" + (d.path() / "no-disk").string()});
  // The disk error prompt needs an open window to show in; without one, select_drive throws
  // CannotShow.
  ASSERT_TRUE(test.machine().toolkit().open_window(1, {.interior = {5, 11, 21, 70}}));
  Tools tools(sylvanet::tools::detail::MachineLoan{test.machine()});
  // The machine is on loan, so the key goes on its own script, in the platform's key names.
  test.script().key(platform::KeyName::escape);
  EXPECT_EQ(tools.select_drive("A"), std::nullopt);
  EXPECT_EQ(tools.current_drive(), "C:");
  EXPECT_TRUE(test.script().finished());
}

}  // namespace
