/*
 * Lowers the soft descriptor limit for the object's lifetime and puts the saved one back at the
 * end.
 */
#include "tests/support/no_descriptor_left.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace test_support {

NoDescriptorLeft::NoDescriptorLeft() {
  if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0)
    throw std::runtime_error("cannot read the descriptor limit");
  // open returns the lowest free number. If that is 5, a limit of 5 allows only 0 to 4, all taken.
  const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (lowest_free < 0)
    throw std::runtime_error("no descriptor free to begin with");
  ::close(lowest_free);
  rlimit lowered = saved_;
  lowered.rlim_cur = static_cast<rlim_t>(lowest_free);
  if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
    throw std::runtime_error("cannot lower the descriptor limit");
}

NoDescriptorLeft::~NoDescriptorLeft() {
  ::setrlimit(RLIMIT_NOFILE, &saved_);
}

}  // namespace test_support
