// A disk that fills while the index page is written: the page must come back as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "index_updater/index_page_writer.hpp"
#include "platform/errors.hpp"
#include "tests/support/index_page_fixture.hpp"

namespace fs = std::filesystem;
using platform::ErrorKind;
using platform::RuntimeError;

namespace {

// 16 pages of 4 KB: small enough to fill at once, large enough for a site.
constexpr const char* disk_options = "size=64k";

class DiskFull : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "mounting a small tmpfs needs root; the full-disk case is not run";
    disk = drive.make_folder("disk");
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, disk_options) != 0)
      GTEST_SKIP() << "could not mount a tmpfs (" << std::strerror(errno)
                   << "); the full-disk case is not run";
    mounted = true;
    fs::create_directories(disk / "site");
    test = std::make_unique<test_support::TestMachine>(
        std::vector<std::string>{"DOS_DRIVE_C=" + disk.string()});
  }
  void TearDown() override {
    test.reset();
    if (mounted)
      umount2(disk.c_str(), MNT_DETACH);
  }

  // Takes every free block of the disk.
  void fill_disk() const {
    std::ofstream filler(disk / "FILLER", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }

  std::string index_page() const {
    std::ifstream in(disk / "site" / "INDEX.HTM", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  void expect_disk_full() {
    EXPECT_THAT([&] { index_updater::write_index_page(test->machine()); },
                testing::Throws<RuntimeError>(
                    testing::Property(&RuntimeError::kind, ErrorKind::disk_full)));
  }

  test_support::TempFolder drive;
  fs::path disk;
  bool mounted = false;
  std::unique_ptr<test_support::TestMachine> test;
};

TEST_F(DiskFull, ThePageIsPutBackByteForByteThenDiskFullIsReported) {
  // Nearly one block of page, so the appended text needs a block the disk no longer has; the
  // end-of-file mark and what follows it are overwritten before the write fails.
  const std::string before = std::string(4000, 'p') + "\x1A" + "tail after the mark";
  {
    std::ofstream out(disk / "site" / "INDEX.HTM", std::ios::binary);
    out << before;
  }
  fill_disk();
  expect_disk_full();
  EXPECT_EQ(index_page(), before);
  // Closing what the machine still holds must not write anything more.
  test.reset();
  EXPECT_EQ(index_page(), before);
}

TEST_F(DiskFull, APageTheRunCreatedIsRemoved) {
  fill_disk();
  expect_disk_full();
  test.reset();
  EXPECT_FALSE(fs::exists(disk / "site" / "INDEX.HTM"));
}

}  // namespace
