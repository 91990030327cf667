#pragma once
// While one lives, this process can open no further file descriptor: its soft limit stands at
// the lowest free one, as `ulimit -n` would leave a program that has used them all.
#include <sys/resource.h>

namespace test_support {

// The sanitizers' own run-time opens descriptors as it checks (the dynamic type of an object):
// in a sanitized build a process with none left meets false reports, so the tests of one are
// skipped there, with this reason.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitizers_need_descriptors = true;
#else
inline constexpr bool sanitizers_need_descriptors = false;
#endif
inline constexpr const char* sanitizers_need_descriptors_reason =
    "the sanitizers' own checks need descriptors: a process with none left is tested in the "
    "normal build";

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
