#pragma once
// The walks a drive's folders made lately, to be walked again with fewer looks. Each answer
// still comes from statuses asked now, from the drive's folder by its path down, but one
// status may cover two steps: the folder between them is not looked at where its name could
// not have changed unseen (the folder above it unchanged) and the name after it keeps its
// place whatever that folder came to hold (its upper-case spelling). A status that shows
// anything else sends the walk back to taking every step.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/descriptor.hpp"
#include "platform/dos/folder_stamp.hpp"
#include "platform/dos/open_folder.hpp"

namespace platform::dos {

class KnownWalks {
 public:
  // Where the walk of `names` from the drive's folder `drive_folder` leads now, when it is
  // known and nothing on the way shows a change; nullopt otherwise.
  std::optional<OpenFolder> walk_again(const std::string& drive_folder,
                                       std::span<const std::string> names) const;
  // The walk of `names` that reached `reached`, the drive's folder first, one folder a step.
  void remember(std::span<const std::string> names, std::span<const OpenFolder> reached);
  void clear() { walks_.clear(); }

 private:
  // One status from the folder the hop starts from: one host name, or two.
  struct Hop {
    std::string relative;
    FolderStamp stamp;  // of where it lands, then
    std::shared_ptr<const Descriptor> fd;
  };
  struct Walk {
    std::vector<std::string> names;
    FolderStamp root;
    std::shared_ptr<const Descriptor> root_fd;
    std::vector<Hop> hops;
    std::shared_ptr<const Descriptor> above;  // of where it ends
    std::vector<std::string> dos;
    std::string host;
  };

  // A program walks to a few folders again and again.
  static constexpr std::size_t kept_walks = 8;

  std::vector<Walk> walks_;  // the latest last
};

}  // namespace platform::dos
