/*
 * Splits the host's clock into local date and time of day, and moves the fake clock within one
 * day.
 */
#include "platform/clock.hpp"

#include <cmath>
#include <ctime>

namespace platform {

namespace {
constexpr double seconds_per_day = 86400.0;

std::tm local_now(double& fraction) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto whole = std::chrono::system_clock::from_time_t(t);
  // The part of a second that time_t does not hold.
  fraction = std::chrono::duration<double>(now - whole).count();
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}
}  // namespace

SystemClock::SystemClock() {
  tzset();
}

float SystemClock::seconds_since_midnight() {
  double fraction = 0;
  const std::tm t = local_now(fraction);
  return static_cast<float>(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + fraction);
}

Date SystemClock::today() {
  double fraction = 0;
  const std::tm t = local_now(fraction);
  // tm counts years from 1900 and months from 0: 99 and 10 become 1999 and 11.
  return Date{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

void FakeClock::advance(double seconds) {
  // From 86390, 20 seconds more give 10.
  seconds_ = std::fmod(seconds_ + seconds, seconds_per_day);
}

}  // namespace platform
