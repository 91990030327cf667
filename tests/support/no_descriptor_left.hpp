#pragma once
// While one lives, this process can open no further file descriptor: its soft limit stands at
// the lowest free one, as `ulimit -n` would leave a program that has used them all.
#include <sys/resource.h>

namespace test_support {

class NoDescriptorLeft {
 public:
  NoDescriptorLeft();
  ~NoDescriptorLeft();
  NoDescriptorLeft(const NoDescriptorLeft&) = delete;
  NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace test_support
