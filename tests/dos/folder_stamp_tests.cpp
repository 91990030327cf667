// The rule that keeps what was read of a folder: never one read within a step of the folder's times
// of its last change, the step told by the stamp's own digits.
#include <gtest/gtest.h>

#include "platform/dos/folder_stamp.hpp"

namespace {

using platform::dos::FolderStamp;
using platform::dos::settled;

constexpr long millisecond = 1'000'000;

timespec at(time_t seconds, long nanoseconds) {
  return {seconds, nanoseconds};
}

FolderStamp changed_at(timespec time) {
  return {1, 2, time, time};
}

TEST(FolderIndexRule, AnIndexIsKeptOnlyWhenReadAStepAfterTheFolderLastChanged) {
  struct Case {
    const char* what;
    FolderStamp stamp;
    timespec read_at;
    bool kept;
  };
  const Case cases[] = {
      {"read in the same nanosecond", changed_at(at(100, 123456789)), at(100, 123456789), false},
      {"read a nanosecond later", changed_at(at(100, 123456789)), at(100, 123456790), true},
      {"stamp in the future (clocks apart)", changed_at(at(100, 123456789)), at(99, 0), false},
      {"whole seconds, one later", changed_at(at(100, 0)), at(101, 0), false},
      {"whole seconds, two later", changed_at(at(100, 0)), at(102, 0), true},
      {"10 ms steps, 5 ms later", changed_at(at(100, 120 * millisecond)),
       at(100, 125 * millisecond), false},
      {"10 ms steps, 10 ms later", changed_at(at(100, 120 * millisecond)),
       at(100, 130 * millisecond), true},
      {"microsecond steps, across a second", changed_at(at(100, 999'999'000)), at(101, 0), true},
      {"modified later than changed",
       {1, 2, at(100, 123456789), at(101, 123456789)},
       at(101, 123456789),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(settled(c.stamp, c.read_at), c.kept) << c.what;
}

}  // namespace
