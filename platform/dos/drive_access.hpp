#pragma once
// Host entries reached from a drive's folder with the kernel keeping every step inside it: a
// symbolic link is followed only while it leads somewhere within the same drive's folder, as
// a share does with wide links off. A link that leads out counts as absent.
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

// The host folder of a drive, and whether its links may lead anywhere (DOS_WIDE_LINKS_<L>=1).
struct DriveRoot {
  std::string folder;
  bool wide_links = false;
  friend bool operator==(const DriveRoot&, const DriveRoot&) = default;
};

// Opens `host_path`, the drive's folder or a path below it as the DOS layer builds them, as
// open(2) would with `flags` and `mode`, but resolved beneath the drive's folder: a path that
// lands outside it fails (EXDEV), and so does every link where the kernel cannot check links.
// A link with an absolute target, or one that leaves and comes back, is followed when where
// it lands lies inside; nothing is created through such a link.
int open_in_drive(const DriveRoot& root, std::string_view host_path, int flags, mode_t mode = 0);

// Opens again, with `flags`, the very entry that `found` (an O_PATH descriptor of `host_path`)
// stands for, so that what was looked at is what gets opened. Where /proc is missing, the path
// is opened once more and refused (EAGAIN) unless it still leads to that entry.
int reopen_in_drive(const DriveRoot& root, std::string_view host_path, int found, int flags);

// The status of `host_path` resolved the same way: of what a last link leads to when
// `follow_last`, of the entry itself otherwise. Nullopt when it is not there or lies outside.
std::optional<struct stat> status_in_drive(const DriveRoot& root, std::string_view host_path,
                                           bool follow_last);

}  // namespace platform::dos
