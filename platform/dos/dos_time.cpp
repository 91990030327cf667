/*
 * Breaks a host time into local calendar fields, clamps years outside the DOS range, and packs the
 * rest into two 16-bit words by shifting.
 */
#include "platform/dos/dos_time.hpp"

namespace platform::dos {

namespace {

constexpr int first_year = 1980;
constexpr int last_year = 2107;
constexpr int tm_year_base = 1900;

// The fields are ORed in unmasked, so the year must already lie within first_year to last_year; 15
// March 1995 gives 15 << 9 | 3 << 5 | 15 = 0x1E6F.
std::uint16_t date_word(int year, int month, int day) {
  return static_cast<std::uint16_t>(((year - first_year) << 9) | (month << 5) | day);
}

std::uint16_t time_word(int hours, int minutes, int seconds) {
  return static_cast<std::uint16_t>((hours << 11) | (minutes << 5) | (seconds / 2));
}

}  // namespace

DosTimestamp dos_timestamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  const int year = local.tm_year + tm_year_base;
  if (year < first_year)
    return {time_word(0, 0, 0), date_word(first_year, 1, 1)};
  if (year > last_year)
    return {time_word(23, 59, 59), date_word(last_year, 12, 31)};
  // A leap second (60) would spill into the minutes.
  const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  return {time_word(local.tm_hour, local.tm_min, seconds),
          date_word(year, local.tm_mon + 1, local.tm_mday)};
}

}  // namespace platform::dos
