/*
 * Joins day, month and year with slashes, each padded with zeros to its width.
 */
#include "index_updater/todays_date.hpp"

#include "tool_library/text.hpp"

namespace index_updater {

namespace {
constexpr int day_digits = 2, month_digits = 2, year_digits = 4;
}  // namespace

std::string todays_date(platform::Clock& clock) {
  // Read once, so the three parts belong to the same day even at midnight.
  const platform::Date today = clock.today();
  return tool_library::zero_padded_number(today.day, day_digits) + "/" +
         tool_library::zero_padded_number(today.month, month_digits) + "/" +
         tool_library::zero_padded_number(today.year, year_digits);
}

}  // namespace index_updater
