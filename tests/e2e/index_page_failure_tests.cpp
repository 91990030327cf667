// The real index updater on a scratch copy of the example when its index page cannot be written:
// the disk fills, the page is read-only, a directory has its name, another run holds it. Each
// time the run ends with the error's message and status, before the hand-back, and the page is
// exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "tests/e2e/example_copy.hpp"
#include "tests/e2e/terminal_given_back.hpp"
#include "tests/e2e/tmux_session.hpp"
#include "tests/support/no_descriptor_left.hpp"

namespace fs = std::filesystem;
using platform::ErrorKind;

namespace {

const char* const index_page_dos_path = "C:\\SITE\\INDEX.HTM";
const char* const hand_back_greeting = "SYLVANET (example): started";

class IndexPageFailure : public testing::Test {
 protected:
  // The run's end: the error's standard message, then the page it met (its DOS path and the
  // host path that maps to), its own status, no hand-back.
  void expect_ended_by(ErrorKind error, const test_support::ProcessResult& result) const {
    EXPECT_EQ(result.err, std::string(platform::error_message(error)) + "\n" + index_page_dos_path +
                              " (" + example.index_page().string() + ")\n");
    EXPECT_EQ(result.exit_status, platform::RuntimeError(error).exit_status());
    EXPECT_NE(result.exit_status, 0);
    EXPECT_EQ(result.out.find(hand_back_greeting), std::string::npos) << result.out;
  }
  test_support::ProcessResult run() const { return example.run({}, {"PATH=/usr/bin:/bin"}); }
  std::string page() const { return example.read("site/INDEX.HTM"); }
  // The page made `size` bytes long by an HTML comment at its end (the body still open).
  void pad_page_to(std::size_t size) const {
    std::string text = page();
    const std::string open = "<!--", close = "-->\r\n";
    text += open + std::string(size - text.size() - open.size() - close.size(), '-') + close;
    std::ofstream(example.index_page(), std::ios::binary) << text;
  }

  e2e::ExampleCopy example;
};

TEST_F(IndexPageFailure, ReadOnlyPage) {
  const std::string before = page();
  fs::permissions(example.index_page(), fs::perms::owner_read | fs::perms::group_read);
  expect_ended_by(ErrorKind::path_file_access_error, run());
  EXPECT_EQ(page(), before);
}

TEST_F(IndexPageFailure, DirectoryNamedLikeThePage) {
  fs::remove(example.index_page());
  fs::create_directory(example.index_page());
  expect_ended_by(ErrorKind::path_file_access_error, run());
  EXPECT_TRUE(fs::is_directory(example.index_page()));
  EXPECT_TRUE(fs::is_empty(example.index_page()));
}

// A run holds the page, locked, from its open to its close; the DOS services of another run
// over the same drive take that lock here, for as long as the second run lasts.
TEST_F(IndexPageFailure, PageHeldByAnotherRun) {
  const std::string before = page();
  {
    platform::dos::Dos other_run(platform::Environment({"DOS_DRIVE_C=" + example.root().string()}));
    const auto held = other_run.open_for_append(index_page_dos_path);
    expect_ended_by(ErrorKind::permission_denied, run());
    EXPECT_EQ(page(), before);
    other_run.close(held);
  }
  EXPECT_EQ(page(), before);
  // Once it is let go, the next run writes.
  EXPECT_EQ(run().exit_status, 0);
  EXPECT_GT(page().size(), before.size());
}

// The page is a link to a page outside the drive's folder: the run is refused, and the page
// outside is not written through.
TEST_F(IndexPageFailure, APageThatLinksOutOfTheDriveIsNotWrittenThrough) {
  const std::string outside_page = page();
  const test_support::TempFolder outside;
  const auto target = outside.write("INDEX.HTM", outside_page);
  fs::remove(example.index_page());
  fs::create_symlink(target, example.index_page());
  expect_ended_by(ErrorKind::path_file_access_error, run());
  EXPECT_EQ(outside.read("INDEX.HTM"), outside_page);
}

// A page that is a pipe or a device, as a tar unpacked as root or a mount without nodev leaves
// one: refused before anything is opened, so a reader of the pipe gets nothing and no device is
// written.
TEST_F(IndexPageFailure, APageThatIsNotARegularFileIsRefusedAndNothingReachesIt) {
  const struct {
    const char* what;
    mode_t type;
    dev_t device;
  } nodes[] = {
      {"a pipe", S_IFIFO, 0},
      {"a character device (the numbers of /dev/null)", S_IFCHR, makedev(1, 3)},
  };
  for (const auto& node : nodes) {
    SCOPED_TRACE(node.what);
    fs::remove(example.index_page());
    if (mknod(example.index_page().c_str(), node.type | 0666, node.device) != 0) {
      EXPECT_TRUE(errno == EPERM && geteuid() != 0) << std::strerror(errno);
      continue;  // a device node needs root
    }
    const int reader = node.type == S_IFIFO
                           ? open(example.index_page().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                           : -1;
    expect_ended_by(ErrorKind::path_file_access_error, run());
    if (reader >= 0) {
      char byte;
      EXPECT_EQ(read(reader, &byte, 1), 0) << "the pipe was written";
      close(reader);
    }
  }
}

// A file-size limit (as `ulimit -f` sets it, in blocks of 512 bytes) that the appended text
// crosses: the first write comes back short, the next one would raise SIGXFSZ.
TEST_F(IndexPageFailure, AFileSizeLimitIsADiskFullAndThePageIsLeftAsItWas) {
  constexpr int limit_blocks = 16;
  constexpr std::size_t limit_bytes = limit_blocks * 512;
  pad_page_to(limit_bytes - 200);
  const std::string before = page();
  const auto result = test_support::run_process(
      "/bin/sh",
      {"-c", "ulimit -f " + std::to_string(limit_blocks) + " && exec \"$0\"",
       e2e::index_updater_program().string()},
      {"DOS_DRIVE_C=" + example.root().string(), "PATH=/usr/bin:/bin"}, example.root());
  expect_ended_by(ErrorKind::disk_full, result);
  EXPECT_EQ(page(), before);
}

// In a real terminal, with the process's descriptors limited: 4 leave none for the terminal's
// wake-up pipe, 5 only one end of it, 6 and 7 too few for a letter page probe, which comes
// before the page is opened.
TEST_F(IndexPageFailure, TooFewFileDescriptors) {
  if (test_support::sanitizers_need_descriptors)
    GTEST_SKIP() << test_support::sanitizers_need_descriptors_reason;
  if (!test_support::TmuxSession::available())
    GTEST_SKIP() << "tmux is not installed";
  const std::string before = page();
  const test_support::TempFolder results;
  const auto result = [&](const char* name) {
    return test_support::shell_quoted((results.path() / name).string());
  };
  for (const int limit : {4, 5, 6, 7}) {
    SCOPED_TRACE("ulimit -n " + std::to_string(limit));
    std::filesystem::remove(results.path() / "status");
    const std::string root = test_support::shell_quoted(example.root().string());
    const test_support::TmuxSession session(
        25, 80,
        "cd " + root + " && DOS_DRIVE_C=" + root + " sh -c 'ulimit -n " + std::to_string(limit) +
            "; exec \"$0\"' " + test_support::shell_quoted(e2e::index_updater_program().string()) +
            " > " + result("out") + " 2> " + result("err") + "; echo $? > " + result("status") +
            "; exec sleep 600");
    ASSERT_TRUE(test_support::wait_until(
        [&] { return results.read("status").find('\n') != std::string::npos; }));
    EXPECT_EQ(
        results.read("status"),
        std::to_string(platform::RuntimeError(ErrorKind::too_many_files).exit_status()) + "\n");
    EXPECT_EQ(results.read("err"),
              std::string(platform::error_message(ErrorKind::too_many_files)) + "\n");
    EXPECT_EQ(results.read("out").find(hand_back_greeting), std::string::npos);
    EXPECT_EQ(page(), before);
    test_support::expect_terminal_given_back(session);
  }
}

// The site's folder on a tmpfs of its own, filled up before the run.
class IndexPageOnFullDisk : public IndexPageFailure {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      GTEST_SKIP() << "mounting a small tmpfs needs root: the full-disk case is not run";
    const fs::path site = example.root() / "site";
    fs::copy(site, saved_site.path(), fs::copy_options::recursive);
    if (mount("tmpfs", site.c_str(), "tmpfs", 0, disk_options) != 0)
      GTEST_SKIP() << "could not mount a tmpfs (" << std::strerror(errno)
                   << "): the full-disk case is not run";
    mounted_ = site;
    fs::copy(saved_site.path(), site, fs::copy_options::recursive);
  }
  void TearDown() override {
    if (!mounted_.empty())
      umount2(mounted_.c_str(), MNT_DETACH);
  }

  // Takes every free block of the disk.
  void fill_disk() const {
    std::ofstream filler(mounted_ / "FILLER", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }

  static constexpr const char* disk_options = "size=64k";
  static constexpr std::size_t nearly_a_block = 4000;
  test_support::TempFolder saved_site;
  fs::path mounted_;
};

TEST_F(IndexPageOnFullDisk, ThePageIsLeftAsItWas) {
  pad_page_to(nearly_a_block);
  const std::string before = page();
  fill_disk();
  expect_ended_by(ErrorKind::disk_full, run());
  EXPECT_EQ(page(), before);
}

}  // namespace
