// The showcase entries directory-listing and select-drive.
#include <gtest/gtest.h>

#include "showcase/entries.hpp"
#include "tests/showcase/entry_run.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using showcase_tests::EntryRun;

// The folders are declared before the machine because its settings are built from their paths;
// they are also destroyed after it. Each run gets a session of its own, while the machine is
// shared by the runs of one test.
class DriveEntries : public ::testing::Test {
 protected:
  EntryRun run(showcase::EntryFunction entry, const std::vector<std::string>& arguments) {
    return showcase_tests::run_entry(test.machine(), entry, arguments);
  }

  test_support::TempFolder c, d;
  // Drive A points to a folder that is not created, which makes it a drive without a disk.
  test_support::TestMachine test{{"DOS_DRIVE_C=" + c.path().string(),
                                  "DOS_DRIVE_D=" + d.path().string(),
                                  "DOS_DRIVE_A=" + (c.path() / "no disk").string()}};
};

TEST_F(DriveEntries, DirectoryListingPrintsTheLinesTheCountAndTheTotal) {
  d.write("SUB/F.TXT", "12345");
  const EntryRun files = run(showcase::run_directory_listing, {"d:\\sub\\*.*"});
  EXPECT_EQ(files.status, 0);
  // The 27 characters are 6 for "entry=", 8 for the padded name, 4 for the extension and 9 for the
  // right-aligned size. The rest of the line is not compared.
  EXPECT_EQ(files.output.substr(0, 27), "entry=F       .TXT        5");
  EXPECT_EQ(files.output.substr(files.output.find('\n') + 1), "count=1\ntotal=5\n");

  // With 16 the listing holds the directory entry ".." and leaves out F.TXT, so the total falls to
  // 0.
  const EntryRun directories = run(showcase::run_directory_listing, {"D:\\SUB\\*.*", "16"});
  EXPECT_EQ(directories.output.substr(0, 27), "entry=..              [REP]");
  EXPECT_EQ(directories.output.substr(directories.output.find('\n') + 1), "count=1\ntotal=0\n");

  EXPECT_EQ(run(showcase::run_directory_listing, {"C:\\NOWHERE\\*.*"}).output,
            "count=0\ntotal=0\n");
  EXPECT_EQ(run(showcase::run_directory_listing, {"*.*", "sixteen"}).status, showcase::usage_error);
}

TEST_F(DriveEntries, SelectDrivePrintsTheDriveAndTheResult) {
  EXPECT_EQ(run(showcase::run_select_drive, {"d"}).output, "drive=D:\nresult=-1\n");

  // A: has no disk: the prompt shows in the entry's window; Escape gives up.
  std::string message;
  test.script()
      .then([&] { message = test.rows(10, 10, 21, 60)[0]; })
      .key(platform::KeyName::escape);
  const EntryRun given_up = run(showcase::run_select_drive, {"A"});
  EXPECT_EQ(message, "  Le disque sélectionné n'est pas prêt  ");
  EXPECT_EQ(given_up.status, 1);
  // D: is still the drive chosen by the first run: giving up on A: does not change it.
  EXPECT_EQ(given_up.output, "drive=D:\nresult=0\n");
}

}  // namespace
