#include "platform/dos/append_file.hpp"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/dos/host_errors.hpp"

namespace platform::dos {

namespace {

constexpr mode_t new_file_mode = 0666;
// A page another run creates and removes again between our two opens sends us round once
// more; a few rounds and it is a refusal like any other.
constexpr int open_rounds = 8;
constexpr int open_flags = O_RDWR | O_NOCTTY | O_CLOEXEC;

// A write past the file-size limit raises SIGXFSZ, whose default action ends the process with
// the page cut mid-line. Held back while the file is written, the write fails with EFBIG
// instead, which DOS knows as a full disk; the signal it left pending is taken before it could
// be let through.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signal_, &before_);
  }
  ~FileSizeSignalHeld() {
    if (!sigismember(&before_, SIGXFSZ)) {
      const timespec no_wait{};
      while (sigtimedwait(&signal_, nullptr, &no_wait) > 0) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t signal_;
  sigset_t before_;
};

// Writes all of `bytes` at `at`; the count written before a failure, with errno set when it
// falls short (a write that takes nothing is a full disk).
std::size_t write_all(HostFileCalls& calls, int fd, std::string_view bytes, off_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto wrote =
        calls.write_at(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0) {
      if (wrote == 0)
        errno = ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return done;
}

// A host call tried again while a signal interrupts it: whether it succeeded, errno set if not.
template <typename Call>
bool retried(Call call) {
  int result;
  while ((result = call()) != 0 && errno == EINTR) {
  }
  return result == 0;
}

}  // namespace

off_t append_position(std::string_view tail, off_t size) {
  const auto mark = tail.find(end_of_file_mark);
  if (mark == std::string_view::npos)
    return size;
  return size - static_cast<off_t>(tail.size()) + static_cast<off_t>(mark);
}

AppendFile::AppendFile(DriveRoot root, const std::filesystem::path& host_path, HostFileCalls& calls)
    : root_(std::move(root)), host_path_(host_path), calls_(calls) {
  open_or_create();
  // DOS opened the file deny-write; on the host an exclusive lock held until the close keeps a
  // second writer out the same way. Where no lock can be had at all (NFS without its lock
  // daemon, a file system that keeps none) the page is written without one, as other programs
  // do there: refusing would leave it never updated.
  if (calls_.lock(fd_) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
    const int error = errno;
    release();
    throw RuntimeError(error == EWOULDBLOCK ? ErrorKind::permission_denied
                                            : file_error_kind(error));
  }
  struct stat status;
  if (calls_.status(fd_, status) != 0) {
    const int error = errno;
    release();
    throw RuntimeError(file_error_kind(error));
  }
  original_size_ = status.st_size;
  identity_ = {status.st_dev, status.st_ino};
  const auto window = std::min<off_t>(original_size_, end_mark_window);
  const std::string tail = read_tail(window);
  position_ = append_position(tail, original_size_);
  start_ = position_;
  overwritten_ = tail.substr(static_cast<std::size_t>(start_ - (original_size_ - window)));
  buffer_.reserve(append_buffer_size);
}

// Two runs may race on a missing page: the one whose creation loses opens the winner's file,
// and meets its lock like any second writer.
void AppendFile::open_or_create() {
  for (int round = 0; round < open_rounds; ++round) {
    const int found = calls_.open(root_, host_path_.c_str(), O_PATH | O_CLOEXEC, 0);
    if (found >= 0) {
      fd_ = open_regular(found);
      return;
    }
    if (errno != ENOENT)
      break;
    fd_ = calls_.open(root_, host_path_.c_str(), open_flags | O_CREAT | O_EXCL, new_file_mode);
    created_ = fd_ >= 0;
    if (fd_ >= 0 || errno != EEXIST)
      break;
  }
  if (fd_ < 0)
    throw RuntimeError(file_error_kind(errno));
}

// What the name stands for is looked at before anything opens it: opening a device can act
// (a tape rewinds, a line is raised) and a pipe can wait or feed a reader, so only a regular
// file is opened, the very one looked at.
int AppendFile::open_regular(int found) {
  struct stat status;
  int fd = -1;
  std::optional<ErrorKind> refused;
  if (calls_.status(found, status) != 0)
    refused = file_error_kind(errno);
  else if (!S_ISREG(status.st_mode))
    refused = ErrorKind::path_file_access_error;
  else if ((fd = calls_.reopen(root_, host_path_.c_str(), found, open_flags)) < 0)
    refused = file_error_kind(errno);
  calls_.close(found);
  if (refused)
    throw RuntimeError(*refused);
  return fd;
}

// The last `window` bytes, read until all are there: writing must not start anywhere else.
std::string AppendFile::read_tail(off_t window) {
  std::string tail(static_cast<std::size_t>(window), '\0');
  std::size_t got = 0;
  while (got < tail.size()) {
    const auto part = calls_.read_at(fd_, tail.data() + got, tail.size() - got,
                                     original_size_ - window + static_cast<off_t>(got));
    if (part < 0 && errno == EINTR)
      continue;
    if (part <= 0) {
      // The file ending before its own size is a fault of the disk, not an end.
      const int error = part < 0 ? errno : EIO;
      release();
      throw RuntimeError(file_error_kind(error));
    }
    got += static_cast<std::size_t>(part);
  }
  return tail;
}

AppendFile::~AppendFile() {
  if (fd_ < 0)
    return;
  try {
    close();
  } catch (const RuntimeError&) {
    // Nothing is left to report to when the program is already ending.
  }
}

void AppendFile::write(std::string_view bytes) {
  if (fd_ < 0)
    throw RuntimeError(ErrorKind::bad_file_number);
  while (!bytes.empty()) {
    const auto room = append_buffer_size - buffer_.size();
    const auto part = bytes.substr(0, room);
    buffer_.append(part);
    bytes.remove_prefix(part.size());
    if (buffer_.size() == append_buffer_size)
      flush();
  }
}

std::string AppendFile::read(std::size_t) {
  throw RuntimeError(ErrorKind::bad_file_mode);
}

void AppendFile::close() {
  if (fd_ < 0)
    return;
  flush();
  // Text written over an end-of-file mark may end before the old end of the file; what
  // followed the mark is not left behind it.
  if (position_ > start_ && position_ < original_size_) {
    if (calls_.truncate(fd_, position_) != 0)
      fail(errno);
    cut_ = true;
  }
  // The page is on the disk before it is reported written, so that a crash or a power cut after
  // the hand-back cannot take the update away; a page this run created is found again only once
  // its folder's entry is there too.
  if (!retried([&] { return calls_.sync_data(fd_); }))
    fail(errno);
  if (created_ &&
      !retried([&] { return calls_.sync_folder(root_, host_path_.parent_path().c_str()); }))
    fail(errno);
  // The append is done: an error the close still brings (a network file system repeating one of
  // a write it already made good) changes nothing of what is on the disk.
  calls_.close(fd_);
  fd_ = -1;
  buffer_.clear();
}

// Sends the buffer to the disk.
void AppendFile::flush() {
  const FileSizeSignalHeld held;
  const auto wrote = write_all(calls_, fd_, buffer_, position_);
  position_ += static_cast<off_t>(wrote);
  if (wrote < buffer_.size())
    fail(errno);
  buffer_.clear();
}

// Any failure once the file is open: the file goes back as it was, is closed, and the error
// is reported.
void AppendFile::fail(int error) {
  put_back();
  release();
  throw RuntimeError(file_error_kind(error));
}

// DOS left a page half written when the disk filled, which corrupts it; here the run's writing
// is undone instead: the old length and the bytes written over from the append position on
// come back, and a file this open created goes. Both stay within the blocks and the size the
// file already had, so neither a full disk nor a file-size limit stops them; if the host
// refuses anyway, the first error is still the one reported.
void AppendFile::put_back() {
  if (created_) {
    calls_.remove(host_path_.c_str());
    return;
  }
  const FileSizeSignalHeld held;
  if (position_ > original_size_)
    calls_.truncate(fd_, original_size_);
  const auto reached = cut_ ? original_size_ : std::min(position_, original_size_);
  if (reached > start_)
    write_all(calls_, fd_,
              std::string_view(overwritten_).substr(0, static_cast<std::size_t>(reached - start_)),
              start_);
  // What the disk holds of the failed append goes too, as far as the host lets it.
  calls_.sync_data(fd_);
}

void AppendFile::release() {
  calls_.close(fd_);
  fd_ = -1;
  buffer_.clear();
}

}  // namespace platform::dos
