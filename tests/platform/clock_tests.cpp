// The system clock's dates are local ones, even once the process has used all its descriptors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/clock.hpp"
#include "tests/support/no_descriptor_left.hpp"

namespace {

constexpr int seconds_per_hour = 3600;

// In a child process, whose time zone the test may change. A zone whose date differs from UTC's
// at the moment: 14 hours ahead late in the UTC day, 12 hours behind early in it.
void expect_todays_local_date_with_no_descriptor_left() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const bool late = utc.tm_hour >= 12;
  setenv("TZ", late ? "Etc/GMT-14" : "Etc/GMT+12", 1);
  platform::SystemClock clock;
  const test_support::NoDescriptorLeft none_left;
  const platform::Date today = clock.today();
  const std::time_t there = now + (late ? 14 : -12) * seconds_per_hour;
  std::tm local{};
  gmtime_r(&there, &local);
  const platform::Date expected{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  std::_Exit(today == expected ? 0 : 1);
}

TEST(SystemClock, TodayIsTheLocalDateWhenNoDescriptorIsLeft) {
  if (test_support::sanitizers_need_descriptors)
    GTEST_SKIP() << test_support::sanitizers_need_descriptors_reason;
  if (!std::filesystem::exists("/usr/share/zoneinfo/Etc/GMT-14"))
    GTEST_SKIP() << "no time zone data (tzdata)";
  EXPECT_EXIT(expect_todays_local_date_with_no_descriptor_left(), testing::ExitedWithCode(0), "");
}

}  // namespace
