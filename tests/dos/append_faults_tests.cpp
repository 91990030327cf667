// Every host call of an append made to fail in turn: the file is left as it was before the
// open, or holds the complete new text, never anything between; and what a failure after the
// data reached the disk changes: nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/dos/append_file.hpp"
#include "platform/dos/host_file_calls.hpp"
#include "platform/errors.hpp"
#include "tests/dos/error_of.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::ErrorKind;
using platform::dos::AppendFile;
using platform::dos::HostFileCalls;

enum class Step { open, reopen, lock, status, read, write, truncate, sync, sync_folder, close };

const char* step_name(Step step) {
  static const std::map<Step, const char*> names = {
      {Step::open, "open"},         {Step::reopen, "reopen"}, {Step::lock, "lock"},
      {Step::status, "status"},     {Step::read, "read"},     {Step::write, "write"},
      {Step::truncate, "truncate"}, {Step::sync, "sync"},     {Step::sync_folder, "sync folder"},
      {Step::close, "close"},
  };
  return names.at(step);
}

// What the chosen call does instead of its work: fail with `error`, or (for reads and writes)
// move only `count` bytes.
struct Fault {
  Step step;
  int occurrence = 1;  // the how-many-th call of that step
  int error = 0;
  std::optional<std::size_t> count;
};

Fault fails(Step step, int occurrence, int error) {
  return {step, occurrence, error, std::nullopt};
}
Fault moves(Step step, int occurrence, std::size_t count) {
  return {step, occurrence, 0, count};
}

class FaultyCalls final : public HostFileCalls {
 public:
  explicit FaultyCalls(Fault fault) : fault_(fault) {}

  int open(const platform::dos::DriveRoot& root, const char* path, int flags,
           mode_t mode) override {
    if (failing(Step::open))
      return refuse();
    return HostFileCalls::open(root, path, flags, mode);
  }
  int reopen(const platform::dos::DriveRoot& root, const char* path, int found,
             int flags) override {
    return failing(Step::reopen) ? refuse() : HostFileCalls::reopen(root, path, found, flags);
  }
  int lock(int fd) override { return failing(Step::lock) ? refuse() : HostFileCalls::lock(fd); }
  int status(int fd, struct stat& status) override {
    return failing(Step::status) ? refuse() : HostFileCalls::status(fd, status);
  }
  ssize_t read_at(int fd, void* bytes, std::size_t count, off_t at) override {
    if (!failing(Step::read))
      return HostFileCalls::read_at(fd, bytes, count, at);
    return fault_.count ? HostFileCalls::read_at(fd, bytes, *fault_.count, at) : refuse();
  }
  ssize_t write_at(int fd, const void* bytes, std::size_t count, off_t at) override {
    if (!failing(Step::write))
      return HostFileCalls::write_at(fd, bytes, count, at);
    return fault_.count ? HostFileCalls::write_at(fd, bytes, *fault_.count, at) : refuse();
  }
  int truncate(int fd, off_t size) override {
    return failing(Step::truncate) ? refuse() : HostFileCalls::truncate(fd, size);
  }
  int sync_data(int fd) override {
    return failing(Step::sync) ? refuse() : HostFileCalls::sync_data(fd);
  }
  int sync_folder(const platform::dos::DriveRoot& root, const char* folder) override {
    return failing(Step::sync_folder) ? refuse() : HostFileCalls::sync_folder(root, folder);
  }
  int close(int fd) override {
    // The descriptor goes whatever close answers, as on the host.
    const int closed = HostFileCalls::close(fd);
    return failing(Step::close) ? refuse() : closed;
  }

  // Every call made, in order.
  const std::vector<Step>& log() const { return log_; }

 private:
  bool failing(Step step) {
    log_.push_back(step);
    return step == fault_.step && ++calls_[step] == fault_.occurrence;
  }
  int refuse() const {
    errno = fault_.error;
    return -1;
  }

  Fault fault_;
  std::map<Step, int> calls_;
  std::vector<Step> log_;
};

// A fault that never comes: the calls as the host answers them.
const Fault no_fault = fails(Step::open, 0, 0);

class AppendFaults : public testing::Test {
 protected:
  // Appends `text` to site/INDEX.HTM in writes of at most `piece` bytes; the error, if any.
  std::optional<ErrorKind> append(HostFileCalls& calls, const std::string& text,
                                  std::size_t piece) {
    try {
      AppendFile file(drive(), folder.path() / "INDEX.HTM", calls);
      for (std::size_t at = 0; at < text.size(); at += piece) file.write(text.substr(at, piece));
      file.close();
    } catch (const platform::RuntimeError& error) {
      return error.kind();
    }
    return std::nullopt;
  }
  std::string page() const { return folder.read("INDEX.HTM"); }
  platform::dos::DriveRoot drive() const { return {folder.path().string()}; }

  test_support::TempFolder folder;
};

// The page ends with an end-of-file mark and a tail after it, so that a new text overwrites
// part of the page: a long text (two buffers' worth) grows the file through a write while the
// text is sent and one at the close, a short one ends before the old end and needs the cut.
TEST_F(AppendFaults, EachFailingStepLeavesThePageAsItWasOrComplete) {
  const std::string head = "<HTML><BODY>" + std::string(300, 'p') + "\r\n";
  const std::string before = head + "\x1A" + "what follows the mark";
  const std::string long_text(platform::dos::append_buffer_size + 1000, 'n');
  const std::string short_text = "\r\n</HTML>";
  struct Case {
    Fault fault;
    const std::string& text;
    std::optional<ErrorKind> error;  // nullopt: the append succeeds
    bool complete = false;           // the page holds the new text (else: as it was)
  };
  const std::vector<Case> cases = {
      {fails(Step::open, 1, EACCES), long_text, ErrorKind::path_file_access_error},
      {fails(Step::open, 1, EMFILE), long_text, ErrorKind::too_many_files},
      {fails(Step::reopen, 1, EACCES), long_text, ErrorKind::path_file_access_error},
      {fails(Step::reopen, 1, EMFILE), long_text, ErrorKind::too_many_files},
      {fails(Step::lock, 1, EWOULDBLOCK), long_text, ErrorKind::permission_denied},
      {fails(Step::lock, 1, EBADF), long_text, ErrorKind::path_file_access_error},
      // File systems that keep no locks (NFS without its lock daemon): written unlocked.
      {fails(Step::lock, 1, ENOLCK), long_text, std::nullopt, true},
      {fails(Step::lock, 1, EOPNOTSUPP), long_text, std::nullopt, true},
      {fails(Step::status, 1, EIO), long_text, ErrorKind::device_io_error},  // what the name is
      {fails(Step::status, 2, EIO), long_text, ErrorKind::device_io_error},  // its size
      {fails(Step::read, 1, EIO), long_text, ErrorKind::device_io_error},
      {fails(Step::read, 1, EINTR), long_text, std::nullopt, true},
      {moves(Step::read, 1, 10), long_text, std::nullopt, true},         // a short count: read on
      {moves(Step::read, 1, 0), long_text, ErrorKind::device_io_error},  // ends before its size
      {fails(Step::write, 1, ENOSPC), long_text, ErrorKind::disk_full},
      {moves(Step::write, 1, 0), long_text, ErrorKind::disk_full},
      {fails(Step::write, 1, EINTR), long_text, std::nullopt, true},
      {moves(Step::write, 1, 100), long_text, std::nullopt, true},  // a short write: write on
      {fails(Step::write, 1, EIO), long_text, ErrorKind::device_io_error},
      {fails(Step::write, 2, EFBIG), long_text, ErrorKind::disk_full},  // the close's flush
      {fails(Step::write, 1, EDQUOT), short_text, ErrorKind::disk_full},
      {fails(Step::truncate, 1, EIO), short_text, ErrorKind::device_io_error},
      {fails(Step::truncate, 1, EIO), long_text, std::nullopt, true},  // no cut needed
      {fails(Step::sync, 1, EIO), long_text, ErrorKind::device_io_error},
      {fails(Step::sync, 1, ENOSPC), short_text, ErrorKind::disk_full},
      {fails(Step::sync, 1, EINTR), long_text, std::nullopt, true},
      // The data is on the disk before the page's close (#2, after the look at its name's
      // entry): what the close says changes nothing.
      {fails(Step::close, 2, EIO), long_text, std::nullopt, true},
      {fails(Step::close, 2, ENOSPC), short_text, std::nullopt, true},
  };
  for (const auto& c : cases) {
    folder.write("INDEX.HTM", before);
    FaultyCalls calls(c.fault);
    // The short text in one write, the long one in pieces that fill the buffer unevenly.
    const auto error = append(calls, c.text, 1234);
    const std::string label =
        std::string(step_name(c.fault.step)) + " #" + std::to_string(c.fault.occurrence) + " (" +
        std::strerror(c.fault.error) + ", text of " + std::to_string(c.text.size()) + ")";
    EXPECT_EQ(error, c.error) << label;
    EXPECT_EQ(page(), c.complete ? head + c.text : before) << label;
  }
}

TEST_F(AppendFaults, APageTheFailedAppendCreatedIsRemoved) {
  for (const Fault fault : {fails(Step::write, 1, ENOSPC), fails(Step::write, 2, EFBIG),
                            fails(Step::sync, 1, ENOSPC), fails(Step::sync_folder, 1, ENOSPC)}) {
    std::filesystem::remove(folder.path() / "INDEX.HTM");
    FaultyCalls calls(fault);
    EXPECT_EQ(append(calls, std::string(6000, 'n'), 6000), ErrorKind::disk_full);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "INDEX.HTM"));
  }
}

// The page's data reaches the disk before its close, and a page the run created has its folder's
// entry synced as well; the page is looked at before it is opened.
TEST_F(AppendFaults, TheDataIsSyncedBeforeTheCloseAndTheFolderOfANewPage) {
  using S = Step;
  const std::vector<Step> looked_at_and_opened = {S::open, S::status, S::reopen, S::close};
  const std::vector<Step> written = {S::lock, S::status, S::read, S::write, S::sync};
  for (const bool page_exists : {true, false}) {
    std::filesystem::remove(folder.path() / "INDEX.HTM");
    if (page_exists)
      folder.write("INDEX.HTM", "<HTML><BODY>\r\n");
    FaultyCalls calls(no_fault);
    ASSERT_EQ(append(calls, "\r\n</HTML>", 100), std::nullopt);
    std::vector<Step> expected;
    if (page_exists) {
      expected = looked_at_and_opened;
      expected.insert(expected.end(), written.begin(), written.end());
    } else {
      expected = {S::open, S::open, S::lock, S::status, S::write, S::sync, S::sync_folder};
    }
    expected.push_back(S::close);
    std::vector<std::string> names, expected_names;
    for (const Step step : calls.log()) names.emplace_back(step_name(step));
    for (const Step step : expected) expected_names.emplace_back(step_name(step));
    EXPECT_EQ(names, expected_names) << (page_exists ? "existing page" : "new page");
  }
}

// A page that is a pipe, a socket, a device or a link to one is refused without being opened:
// looked at through a descriptor that reads and writes nothing, and let go.
TEST_F(AppendFaults, AnythingButARegularFileIsRefusedUnopened) {
  const auto page = folder.path() / "INDEX.HTM";
  const std::vector<std::pair<const char*, std::function<bool()>>> entries = {
      {"a pipe", [&] { return mkfifo(page.c_str(), 0666) == 0; }},
      {"a socket", [&] { return mknod(page.c_str(), S_IFSOCK | 0666, 0) == 0; }},
      // The numbers of /dev/null and of a block device no driver answers to.
      {"a character device",
       [&] { return mknod(page.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
      {"a block device", [&] { return mknod(page.c_str(), S_IFBLK | 0666, makedev(240, 0)) == 0; }},
      {"a link to a pipe",
       [&] {
         return mkfifo((folder.path() / "pipe").c_str(), 0666) == 0 &&
                symlink("pipe", page.c_str()) == 0;
       }},
  };
  for (const auto& [what, make] : entries) {
    std::filesystem::remove(page);
    std::filesystem::remove(folder.path() / "pipe");
    if (!make()) {
      EXPECT_TRUE(errno == EPERM && geteuid() != 0) << what << ": " << std::strerror(errno);
      continue;  // a device node needs root
    }
    FaultyCalls calls(no_fault);
    EXPECT_EQ(append(calls, "\r\n</HTML>", 100), ErrorKind::path_file_access_error) << what;
    std::vector<std::string> names;
    for (const Step step : calls.log()) names.emplace_back(step_name(step));
    EXPECT_EQ(names, (std::vector<std::string>{"open", "status", "close"})) << what;
  }
}

// Another run creates the page between our open that finds it missing and our creation: ours
// then opens theirs and meets its lock.
class CreatedMeanwhile final : public HostFileCalls {
 public:
  explicit CreatedMeanwhile(std::function<void()> other_run) : other_run_(std::move(other_run)) {}
  int open(const platform::dos::DriveRoot& root, const char* path, int flags,
           mode_t mode) override {
    const int fd = HostFileCalls::open(root, path, flags, mode);
    if (fd < 0 && errno == ENOENT && other_run_) {
      std::exchange(other_run_, nullptr)();
      errno = ENOENT;
    }
    return fd;
  }

 private:
  std::function<void()> other_run_;
};

TEST_F(AppendFaults, TheLoserOfARaceOnAMissingPageMeetsPermissionDenied) {
  HostFileCalls host;
  std::optional<AppendFile> winner;
  CreatedMeanwhile calls([&] { winner.emplace(drive(), folder.path() / "INDEX.HTM", host); });
  EXPECT_EQ(append(calls, "loser", 5), ErrorKind::permission_denied);
  ASSERT_TRUE(winner);
  winner->write("winner");
  winner->close();
  EXPECT_EQ(page(), "winner");
}

}  // namespace
