// Drive count, walk directory path and free disk space.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/dos/dos.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/test_machine.hpp"
#include "tool_library/drive_services.hpp"

using namespace tool_library;
using test_support::TempFolder;
using test_support::TestMachine;

namespace {

TEST(DriveCount, CountsTheDrivesPresentFromCOn) {
  TempFolder folders;
  const std::string here = folders.path().string();
  const std::string missing = (folders.path() / "missing").string();
  struct Case {
    std::vector<std::string> settings;
    int count;
  };
  const std::vector<Case> cases = {
      {{"DOS_DRIVE_C=" + here, "DOS_DRIVE_D=" + here}, 2},
      {{"DOS_DRIVE_C=" + here, "DOS_DRIVE_D=" + here, "DOS_DRIVE_F=" + here}, 2},
      {{"DOS_DRIVE_D=" + here, "DOS_DRIVE_E=" + here}, 0},     // no C:
      {{"DOS_DRIVE_A=" + here, "DOS_DRIVE_B=" + here}, 0},     // A: and B: never count
      {{"DOS_DRIVE_C=" + here, "DOS_DRIVE_D=" + missing}, 2},  // a drive with no disk is there
      {{}, 1},                                                 // no setting at all: C: alone
  };
  for (const auto& c : cases) {
    TestMachine test(c.settings);
    EXPECT_EQ(drive_count(test.machine()), c.count) << testing::PrintToString(c.settings);
  }
  std::vector<std::string> all;
  for (char letter = 'C'; letter <= 'Z'; ++letter)
    all.push_back(std::string("DOS_DRIVE_") + letter + "=" + here);
  TestMachine every_drive(all);
  EXPECT_EQ(drive_count(every_drive.machine()), 24);
}

class WalkDirectoryPath : public ::testing::Test {
 protected:
  WalkDirectoryPath() {
    c.make_folder("SITE/PATRO");
    c.make_folder("DATA");
    c.make_folder("WORK/DATA");
  }
  platform::dos::Dos& dos() { return test.machine().dos(); }

  TempFolder c;
  TestMachine test{{"DOS_DRIVE_C=" + c.path().string()}};
};

TEST_F(WalkDirectoryPath, WalksFromTheCurrentDirectoryAndHandsBackWhereItEnded) {
  struct Case {
    const char* path;
    const char* reached;
  };
  const std::vector<Case> cases = {
      {"\\", "\\"},
      {"..\\DATA", "\\DATA"},  // from \WORK: up one level, not into \WORK\DATA
      {"DATA", "\\WORK\\DATA"},
      {"", "\\WORK"},
      {"\\SITE\\PATRO", "\\SITE\\PATRO"},
      {"..\\site\\patro\\", "\\SITE\\PATRO"},       // any case, a closing "\"
      {"\\SITE\\NOWHERE\\PATRO", "\\SITE\\PATRO"},  // a refused component is passed over
      {"\\SITE\\\\PATRO", "\\SITE\\PATRO"},         // and so is an empty one
      {"..\\..\\..", "\\"},
      {"NOWHERE", "\\WORK"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(dos().change_directory("\\WORK"), platform::dos::DosError::none);
    std::string path = c.path;
    walk_directory_path(test.machine(), path);
    EXPECT_EQ(path, c.reached) << c.path;
    EXPECT_EQ(dos().get_current_directory(), std::string("C:") + c.reached) << c.path;
  }
}

TEST_F(WalkDirectoryPath, APathWithADriveChangesNothing) {
  ASSERT_EQ(dos().change_directory("\\WORK"), platform::dos::DosError::none);
  for (const char* given : {"C:\\SITE", "C:", "\\SITE\\X:"}) {
    std::string path = given;
    walk_directory_path(test.machine(), path);
    EXPECT_EQ(path, given);
    EXPECT_EQ(dos().get_current_directory(), "C:\\WORK") << given;
  }
}

TEST(FreeSpaceBytes, MultipliesTheThreeFactorsAsUnsignedNumbers) {
  struct Case {
    std::uint16_t ax, bx, cx;
    std::int32_t bytes;
  };
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  const std::vector<Case> cases = {
      {4, 40000, 512, 81'920'000},  // more than 32,767 free clusters stays positive
      {1, 0, 512, 0},
      {platform::dos::invalid_drive_answer, 0, 0, 0},  // DOS left BX and CX at 0
      {64, 65535, 512, 2'147'450'880},
      {128, 65535, 512, largest},  // past 32 bits: the largest count, not an overflow
      {65535, 65535, 65535, largest},
  };
  for (const auto& c : cases) {
    platform::dos::FreeSpaceRegisters registers;
    registers.ax = c.ax;
    registers.bx = c.bx;
    registers.cx = c.cx;
    EXPECT_EQ(free_space_bytes(registers), c.bytes) << c.ax << " x " << c.bx << " x " << c.cx;
  }
}

TEST(FreeDiskSpace, OfTheRealDiskAndOfDrivesThatAreNot) {
  TempFolder folders;
  TestMachine test({"DOS_DRIVE_C=" + folders.path().string(),
                    "DOS_DRIVE_A=" + (folders.path() / "no disk").string()});
  auto& machine = test.machine();
  const std::int32_t c = free_disk_space(machine, "C:\\SITE");
  const auto host = std::filesystem::space(folders.path());
  EXPECT_GT(c, 0);
  // What the host has free, to the cluster and up to the 32-bit cap; the other programs on the
  // machine may write a little meanwhile.
  EXPECT_NEAR(static_cast<double>(c),
              static_cast<double>(std::min<std::uintmax_t>(
                  host.available, std::numeric_limits<std::int32_t>::max())),
              64.0 * (1 << 20));
  EXPECT_EQ(free_disk_space(machine, "c:"), c);
  EXPECT_EQ(free_disk_space(machine, "\\SITE"), c);  // no drive: the current one, C:
  EXPECT_EQ(free_disk_space(machine, ""), c);
  // A path without a drive asks the current drive, whichever it is.
  machine.dos().change_drive('A');
  EXPECT_EQ(free_disk_space(machine, "\\SITE"), 0);
  EXPECT_EQ(free_disk_space(machine, "C:\\SITE"), c);
  for (const char* path : {"Q:\\", "A:", "@:", "[:", "1:"})
    EXPECT_EQ(free_disk_space(machine, path), 0) << path;
  // "@" is drive number 0: the default drive.
  machine.dos().change_drive('C');
  EXPECT_EQ(free_disk_space(machine, "@:"), c);
  EXPECT_EQ(free_disk_space(machine, "[:"), 0);  // 27: beyond Z:
}

}  // namespace
