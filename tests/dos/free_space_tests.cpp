// Interrupt 21h function 36h over the host's statvfs.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <limits>

#include "platform/dos/dos.hpp"
#include "platform/dos/free_space.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::dos::free_space_factors;
using platform::dos::FreeSpaceRegisters;

constexpr std::uint64_t gigabyte = 1ULL << 30;
constexpr std::int64_t largest_32_bit = std::numeric_limits<std::int32_t>::max();

// The first factor is widened before multiplying, so the product is worked out in 64 bits and can
// be compared with the 32-bit limit.
std::int64_t free_bytes(const FreeSpaceRegisters& r) {
  return std::int64_t{r.ax} * r.bx * r.cx;
}

// Clusters must be counted in 16 bits, so the sectors in a cluster double until the total fits.
// For 200,000 sectors, clusters of 1 and 2 give 200,000 and 100,000, too many; 4 gives 50,000. At
// 64 sectors the doubling stops and the counts are held at 65,535.
TEST(FreeSpace, FactorsOfHostDisksAsADosDriveOfTheTimeCouldSayThem) {
  struct Case {
    std::uint64_t total, free;
    FreeSpaceRegisters expected;
  };
  const std::vector<Case> cases = {
      {0, 0, {1, 0, 512, 0}},
      {10'000 * 512, 2'000 * 512, {1, 2'000, 512, 10'000}},
      // 40,000 free clusters of 4 sectors: 81,920,000 bytes, past 32,767 clusters.
      {200'000 * 512, 160'000 * 512, {4, 40'000, 512, 50'000}},
      {2 * gigabyte - 1, gigabyte, {64, 32'768, 512, 65'535}},
      {10'000 * gigabyte, 5'000 * gigabyte, {64, 65'535, 512, 65'535}},
  };
  for (const auto& c : cases) {
    const auto r = free_space_factors(c.total, c.free);
    EXPECT_EQ(r.ax, c.expected.ax) << c.total;
    EXPECT_EQ(r.bx, c.expected.bx) << c.total;
    EXPECT_EQ(r.cx, c.expected.cx) << c.total;
    EXPECT_EQ(r.dx, c.expected.dx) << c.total;
    // Even the largest answer fits: 65,535 clusters of 32,768 bytes are 2,147,450,880.
    EXPECT_LE(free_bytes(r), largest_32_bit);
  }
  EXPECT_EQ(free_bytes(free_space_factors(200'000 * 512, 160'000 * 512)), 81'920'000);
}

class DriveRegisters : public ::testing::Test {
 protected:
  FreeSpaceRegisters ask(int drive) {
    // The drive number goes in through dx, which also returns the total clusters. The other
    // registers start with telltale values, to show which ones the call wrote.
    FreeSpaceRegisters r{0x1111, 0x2222, 0x3333, static_cast<std::uint16_t>(drive)};
    dos.get_free_disk_space(r);
    return r;
  }
  // Declared before `dos`, which takes its path; the folder "gone" is not created, so D: is
  // configured but not ready.
  test_support::TempFolder folder;
  platform::dos::Dos dos{
      platform::Environment({"DOS_DRIVE_C=" + folder.path().string(),
                             "DOS_DRIVE_D=" + (folder.path() / "gone").string()})};
};

TEST_F(DriveRegisters, TheRealDiskGivesFactorsWithin32Bits) {
  // The word struct is needed because a function has the same name.
  struct statvfs disk;
  ASSERT_EQ(statvfs(folder.path().c_str(), &disk), 0);
  // The count of blocks open to ordinary users, in units of f_frsize.
  const std::uint64_t host_free = std::uint64_t{disk.f_frsize} * disk.f_bavail;
  for (int drive : {0, 3}) {  // the default drive, and C: by its number
    const auto r = ask(drive);
    EXPECT_EQ(r.cx, 512);
    EXPECT_TRUE(r.ax == 1 || r.ax == 2 || r.ax == 4 || r.ax == 8 || r.ax == 16 || r.ax == 32 ||
                r.ax == 64)
        << r.ax;
    EXPECT_LE(r.bx, r.dx);
    EXPECT_LE(free_bytes(r), largest_32_bit);
    // Never more than the host has; a disk past what 16 bits can count shows the largest
    // drive there was.
    EXPECT_LE(std::uint64_t(free_bytes(r)), host_free);
    if (std::uint64_t{disk.f_frsize} * disk.f_blocks >= 2 * gigabyte) {
      EXPECT_EQ(r.ax, 64);
      EXPECT_EQ(r.dx, 65'535);
      // A cluster is 64 * 512 = 32,768 bytes; a part of one is dropped.
      EXPECT_EQ(r.bx, std::min<std::uint64_t>(host_free / (64 * 512), 65'535));
    }
  }
}

TEST_F(DriveRegisters, AnInvalidDriveAnswersFFFFhAndLeavesTheOtherRegisters) {
  const auto r = ask(5);  // E:
  EXPECT_EQ(r.ax, platform::dos::invalid_drive_answer);
  EXPECT_EQ(r.bx, 0x2222);
  EXPECT_EQ(r.cx, 0x3333);
  EXPECT_EQ(r.dx, 5);  // unchanged: how the drive count sees that the drive is absent
  // Drive letters end at 26, so 27 has no letter at all.
  EXPECT_EQ(ask(27).ax, platform::dos::invalid_drive_answer);
}

TEST_F(DriveRegisters, ANotReadyDriveIsPresentWithNothingFree) {
  const auto r = ask(4);  // D:, whose folder is missing
  // An absent drive and an empty answer must differ: ax still holds a cluster size here, and the
  // zero counts say there is no room.
  EXPECT_NE(r.ax, platform::dos::invalid_drive_answer);
  EXPECT_EQ(r.bx, 0);
  EXPECT_EQ(r.dx, 0);
  EXPECT_EQ(free_bytes(r), 0);
}

}  // namespace
