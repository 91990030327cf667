// Drives over host folders, the current drive and the current directory of each drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "tests/dos/error_of.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using dos_test::error_of;
using platform::Environment;
using platform::ErrorKind;
using platform::dos::Dos;
using platform::dos::DosError;

// Builds Dos objects from DOS_DRIVE_ settings over temporary host folders and checks which letters
// exist or are ready, which drive and directory are current, and how the calls that change them
// succeed or refuse. The host's current folder is an input too: a HostFolderChange is made before
// the Dos, which takes its starting drive and directory from it. Drive numbers count from 0 for
// A:, but get_current_directory takes one more, so C: is 3 there.
constexpr int drive_a = 0, drive_c = 2, drive_d = 3;

// Moves the host's current folder for one test.
class HostFolderChange {
 public:
  explicit HostFolderChange(const std::filesystem::path& folder)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // Runs when the scope ends, also after a failed ASSERT has returned early. The folder is put
  // back before the fixture removes its temporary folders, so the process is not left standing in
  // a removed one.
  ~HostFolderChange() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

// The temporary folder called site holds a folder of that same name, so C:\SITE\PATRO is
// site.path() / "site/patro" on the host.
class Drives : public ::testing::Test {
 protected:
  Drives() {
    site.make_folder("site/patro");
    site.make_folder("site/epoux");
    data.make_folder("work");
  }
  // A: is mapped to a folder that does not exist, and B: (number 1) is not mapped, which gives the
  // tests two different kinds of absent drive.
  Dos machine_dos() {
    return Dos(Environment({"DOS_DRIVE_C=" + site.path().string(),
                            "DOS_DRIVE_D=" + data.path().string(), "DOS_LABEL_D=family tree",
                            "DOS_DRIVE_A=" + (site.path() / "no disk").string()}));
  }
  test_support::TempFolder site, data;
};

TEST_F(Drives, MappedLettersExistAndAMissingFolderIsANotReadyDrive) {
  Dos dos = machine_dos();
  EXPECT_TRUE(dos.drive_exists(drive_c) && dos.drive_ready(drive_c));
  EXPECT_TRUE(dos.drive_exists(drive_d) && dos.drive_ready(drive_d));
  EXPECT_TRUE(dos.drive_exists(drive_a));
  EXPECT_FALSE(dos.drive_ready(drive_a));
  EXPECT_FALSE(dos.drive_exists(1));
  // The floppy gets its disk: the drive becomes ready without being mapped again.
  site.make_folder("no disk");
  // The same Dos is asked again, so readiness has to be looked up on the host when asked and not
  // kept from construction.
  EXPECT_TRUE(dos.drive_ready(drive_a));
}

TEST_F(Drives, WithNoDriveSettingCIsTheHostsCurrentFolder) {
  HostFolderChange here(site.path() / "site");
  Dos dos{Environment()};
  EXPECT_TRUE(dos.drive_exists(drive_c));
  EXPECT_FALSE(dos.drive_exists(drive_d));
  EXPECT_EQ(dos.get_current_directory(), "C:\\");
  EXPECT_EQ(dos.host_path("PATRO").value().path, site.path() / "site/patro");
}

TEST_F(Drives, TheCurrentDirectoryStartsWhereTheHostsCurrentFolderLies) {
  {
    HostFolderChange here(site.path() / "site/patro");
    Dos dos = machine_dos();
    EXPECT_EQ(dos.get_current_disk(), drive_c);
    EXPECT_EQ(dos.get_current_directory(), "C:\\SITE\\PATRO");
  }
  {
    HostFolderChange here(data.path() / "work");
    Dos dos = machine_dos();
    EXPECT_EQ(dos.get_current_directory(), "D:\\WORK");
    // The host's folder lies in D:, so C: starts at its root.
    EXPECT_EQ(dos.get_current_directory(drive_c + 1), "C:\\");
  }
  HostFolderChange elsewhere("/");
  Dos dos = machine_dos();
  EXPECT_EQ(dos.get_current_directory(), "C:\\");
}

TEST_F(Drives, TheDriveWhoseFolderHoldsTheHostsFolderMostCloselyIsCurrent) {
  // A drive's folder may be named through a link, or as written with "..", or lie in another's.
  std::filesystem::create_directory_symlink(site.path() / "site", data.path() / "link");
  const std::string c = "DOS_DRIVE_C=" + site.path().string();
  struct Case {
    std::vector<std::string> settings;
    std::string expected;
  };
  // The host's folder is site/site/patro. E: on site/site is nearer to it than C: on site and
  // leaves PATRO, in either order of settings. The link resolves to site/site and leaves the same;
  // mapped to link/patro, D: is the folder itself and leaves just its root. In the last case D: is
  // epoux, a sibling that does not hold the folder, so C: has it.
  const std::vector<Case> cases = {
      {{c, "DOS_DRIVE_E=" + (site.path() / "site").string()}, "E:\\PATRO"},
      {{"DOS_DRIVE_E=" + (site.path() / "site").string(), c}, "E:\\PATRO"},
      {{c, "DOS_DRIVE_D=" + (data.path() / "link").string()}, "D:\\PATRO"},
      {{c, "DOS_DRIVE_D=" + (data.path() / "work/../link/").string()}, "D:\\PATRO"},
      {{"DOS_DRIVE_D=" + (data.path() / "link/patro").string(), c}, "D:\\"},
      {{c, "DOS_DRIVE_D=" + (site.path() / "site/epoux").string()}, "C:\\SITE\\PATRO"},
  };
  HostFolderChange here(site.path() / "site/patro");
  for (const Case& c : cases) {
    Dos dos{Environment(c.settings)};
    EXPECT_EQ(dos.get_current_directory(), c.expected) << c.settings.back();
  }
}

TEST_F(Drives, SelectDiskTakesOnlyDrivesThatExist) {
  Dos dos = machine_dos();
  EXPECT_EQ(dos.select_disk(drive_d), 26);
  EXPECT_EQ(dos.get_current_disk(), drive_d);
  // select_disk passes over an unmapped B: without an error, where change_drive below raises one
  // for the same letter.
  dos.select_disk(1);
  EXPECT_EQ(dos.get_current_disk(), drive_d);
  dos.change_drive('c');
  EXPECT_EQ(dos.get_current_disk(), drive_c);
  EXPECT_EQ(error_of([&] { dos.change_drive('B'); }), ErrorKind::illegal_function_call);
  EXPECT_EQ(error_of([&] { dos.change_drive('1'); }), ErrorKind::illegal_function_call);
  EXPECT_EQ(dos.get_current_disk(), drive_c);
}

TEST_F(Drives, ANotReadyDriveIsAnErrorOfTheCallThatMeetsIt) {
  Dos dos = machine_dos();
  dos.change_drive('A');  // selecting reads nothing, as on DOS
  EXPECT_EQ(dos.get_current_disk(), drive_a);
  EXPECT_EQ(error_of([&] { dos.get_current_directory(); }), ErrorKind::disk_not_ready);
  EXPECT_EQ(error_of([&] { dos.open_for_append("A:\\X.TXT"); }), ErrorKind::disk_not_ready);
  EXPECT_EQ(dos.change_directory("A:\\"), DosError::drive_not_ready);
  platform::dos::FindData data;
  EXPECT_EQ(dos.find_first("A:\\*.*", 0, data), DosError::drive_not_ready);
  // 2 means B: here, which is not mapped: that is an illegal call, not a disk that is not ready.
  EXPECT_EQ(error_of([&] { dos.get_current_directory(2); }), ErrorKind::illegal_function_call);
}

TEST_F(Drives, AProbeThroughFoldersMeetsADriveThatIsNotReady) {
  // The walk's own lookups stand for the readiness check once they find a folder; a drive
  // with no folder at all must not be looked up in the host's current folder instead.
  HostFolderChange here(site.path());
  // The host's current folder holds site/patro itself, so a lookup that slipped through to it
  // would walk two folders deep and could pass for one on a ready drive.
  Dos dos(Environment({"DOS_DRIVE_C=" + site.path().string(),
                       "DOS_DRIVE_B=", "DOS_DRIVE_A=" + (site.path() / "no disk").string()}));
  platform::dos::FindData data;
  for (const char* path : {"A:\\SITE\\PATRO\\LETTREA.HTM", "B:\\SITE\\PATRO\\LETTREA.HTM",
                           "B:SITE\\PATRO\\LETTREA.HTM"})
    EXPECT_EQ(dos.find_first(path, 0, data), DosError::drive_not_ready) << path;
  site.write("no disk/site/patro/lettrea.htm");
  EXPECT_EQ(dos.find_first("A:\\SITE\\PATRO\\LETTREA.HTM", 0, data), DosError::none);
  // The disk taken out again: the next probe meets a drive that is not ready.
  std::filesystem::remove_all(site.path() / "no disk");
  EXPECT_EQ(dos.find_first("A:\\SITE\\PATRO\\LETTREA.HTM", 0, data), DosError::drive_not_ready);
}

TEST_F(Drives, ChangeDirectoryWalksRelativeOrFromTheRoot) {
  Dos dos = machine_dos();
  struct Step {
    std::string path;
    DosError error;
    std::string directory;
  };
  // The steps share one Dos, so each starts from the directory the one before left. A refused step
  // must leave it alone: after MISSING it is still C:\SITE\EPOUX.
  const std::vector<Step> steps = {
      {"site", DosError::none, "C:\\SITE"},
      {"PATRO", DosError::none, "C:\\SITE\\PATRO"},
      {"..\\EPOUX", DosError::none, "C:\\SITE\\EPOUX"},
      {"MISSING", DosError::path_not_found, "C:\\SITE\\EPOUX"},
      {"\\", DosError::none, "C:\\"},
      {"..", DosError::none, "C:\\"},  // ".." at the root stays there
      {"..\\..\\..\\SITE", DosError::none, "C:\\SITE"},
      {"C:\\SITE\\PATRO\\", DosError::none, "C:\\SITE\\PATRO"},
      {"", DosError::path_not_found, "C:\\SITE\\PATRO"},
      {"Q:\\", DosError::invalid_drive, "C:\\SITE\\PATRO"},
      {"D:WORK", DosError::none, "C:\\SITE\\PATRO"},  // D: keeps it, C: stays current
  };
  for (const auto& step : steps) {
    EXPECT_EQ(dos.change_directory(step.path), step.error) << step.path;
    EXPECT_EQ(dos.get_current_directory(), step.directory) << step.path;
  }
  EXPECT_EQ(dos.get_current_directory(drive_d + 1), "D:\\WORK");
}

TEST_F(Drives, AFileIsNoDirectoryToChangeTo) {
  site.write("site/index.htm");
  Dos dos = machine_dos();
  EXPECT_EQ(dos.change_directory("\\SITE\\INDEX.HTM"), DosError::path_not_found);
  EXPECT_EQ(dos.get_current_directory(), "C:\\");
}

TEST_F(Drives, TheCurrentDirectoryHoldsAtMost64Characters) {
  // \AAAAAAAA\AAAAAAAA... : nine characters a level.
  std::string host = "site";
  // Seven levels are made, one more than fit, so the last change is refused for its length and not
  // because the folder is lacking.
  for (int level = 0; level < 7; ++level) host += "/aaaaaaa" + std::to_string(level);
  site.make_folder(host);
  Dos dos = machine_dos();
  ASSERT_EQ(dos.change_directory("\\SITE"), DosError::none);
  for (int level = 0; level < 6; ++level)
    ASSERT_EQ(dos.change_directory("AAAAAAA" + std::to_string(level)), DosError::none);
  // 2 for C:, 5 for \SITE and 9 for each of six levels: 61 characters, of which the 59 after C:
  // are within the limit.
  EXPECT_EQ(dos.get_current_directory().size(), 2u + 5 + 6 * 9);
  EXPECT_EQ(dos.change_directory("AAAAAAA6"), DosError::path_not_found);  // 5 + 7 * 9 = 68
  EXPECT_EQ(dos.get_current_directory().size(), 2u + 5 + 6 * 9);
}

}  // namespace
