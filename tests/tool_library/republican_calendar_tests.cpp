/*
 * Checks the conversion of Republican dates to Gregorian texts in two ways: against tables of
 * known pairs, and by walking through the offered dates in order to see that each falls where the
 * one before it implies. The walk needs its own arithmetic, so a date text is turned back into a
 * day number that does not depend on the converter. The remaining tests pin the exact bytes of the
 * names, the years that offer complementary days, and the error raised for values out of range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "tool_library/republican_calendar.hpp"

using namespace tool_library;

namespace {

struct Conversion {
  int year, month, day;
  std::string gregorian;
};

// Uses EXPECT, so one wrong pair does not hide the others. The texts are compared whole, which
// also fixes the DD/MM/YYYY form with its leading zeros.
void check(const std::vector<Conversion>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(republican_to_gregorian(c.year, c.month, c.day), c.gregorian)
        << c.day << ' ' << c.month << ' ' << c.year;
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar, from a date text.
long day_count(const std::string& date) {
  const int d = std::stoi(date.substr(0, 2)), m = std::stoi(date.substr(3, 2));
  int y = std::stoi(date.substr(6, 4));
  // January and February count as the last months of the year before, so a leap day falls at the
  // very end of a counted year and needs no special case.
  if (m <= 2)
    --y;
  // March becomes 0 and February 11. (153 * mp + 2) / 5 then gives the days before the month:
  // December has mp 9 and 275, January mp 10 and 306, exactly 31 apart.
  const int mp = (m + 9) % 12;
  return 365L * y + y / 4 - y / 100 + y / 400 + (153 * mp + 2) / 5 + d - 1;
}

constexpr int vendemiaire = 1, brumaire = 2, frimaire = 3, nivose = 4, ventose = 6, germinal = 7,
              prairial = 9, thermidor = 11, fructidor = 12;

}  // namespace

TEST(RepublicanToGregorian, TheConversionCasesOfTheTables) {
  // The last day of year XI, a sixth complementary day on 23/09/1803, meets the first of year XII
  // on 24/09/1803. 11 Ventose falls on 01/03 in 1796 but on 02/03 in 1801, because only 1796 has a
  // 29 February.
  check({
      {1, vendemiaire, 1, "22/09/1792"},  // K = 9
      {2, nivose, 11, "31/12/1793"},      // K = 12
      {2, nivose, 12, "01/01/1794"},      // into the next year
      {4, ventose, 10, "29/02/1796"},     // K = 2 in year IV
      {4, ventose, 11, "01/03/1796"},
      {9, ventose, 11, "02/03/1801"},
      {12, germinal, 1, "22/03/1804"},  // K = 3 in year XII
      {12, vendemiaire, 1, "24/09/1803"},
      {11, complementary_days_month, 6, "23/09/1803"},
      {3, complementary_days_month, 5, "21/09/1795"},
  });
}

TEST(RepublicanToGregorian, KnownHistoricalDates) {
  check({
      {8, brumaire, 18, "09/11/1799"},     // coup of 18 Brumaire
      {2, thermidor, 9, "27/07/1794"},     // fall of Robespierre
      {4, vendemiaire, 13, "05/10/1795"},  // royalist rising in Paris
      {5, fructidor, 18, "04/09/1797"},    // coup of 18 Fructidor
      {12, ventose, 30, "21/03/1804"},     // the civil code promulgated
      {2, prairial, 22, "10/06/1794"},     // law of 22 Prairial
      {3, germinal, 12, "01/04/1795"},     // rising of 12 Germinal
      {3, prairial, 1, "20/05/1795"},      // rising of 1 Prairial
      {7, prairial, 30, "18/06/1799"},     // coup of 30 Prairial
      {9, nivose, 3, "24/12/1800"},        // rue Saint-Nicaise plot
      {13, frimaire, 11, "02/12/1804"},    // the coronation
      {14, vendemiaire, 1, "23/09/1805"},
      {14, nivose, 10, "31/12/1805"},  // the calendar's last day
  });
}

// Every date the converter offers is the day after the one before it; a year without the
// complementary days on offer skips its five unlisted ones.
TEST(RepublicanToGregorian, TheOfferedDatesFollowOneAnotherDayByDay) {
  // The day before 1 Vendemiaire of year I, so the first pass expects 22/09/1792.
  long previous = day_count("21/09/1792");
  for (int year = 1; year <= republican_year_count; ++year) {
    if (year > 1 && !has_complementary_days(year - 1))
      previous += 5;
    const int months =
        has_complementary_days(year) ? complementary_days_month : republican_month_count;
    for (int month = 1; month <= months; ++month) {
      const int days =
          month == complementary_days_month ? complementary_day_count : republican_month_length;
      for (int day = 1; day <= days; ++day) {
        const std::string date = republican_to_gregorian(year, month, day);
        // Stops on a text containing a question mark before day_count tries to read numbers from
        // it.
        ASSERT_EQ(date.find('?'), std::string::npos) << date;
        ASSERT_EQ(day_count(date), previous + 1)
            << day << ' ' << month << ' ' << year << ": " << date;
        // Each date is measured from the last one, so the checks above are ASSERTs: after one
        // failure the later comparisons would mean nothing.
        previous = day_count(date);
      }
    }
  }
}

TEST(RepublicanCalendar, NamesAndTheDateText) {
  EXPECT_EQ(republican_year_name(1), "AN I");
  EXPECT_EQ(republican_year_name(8), "AN VIII");
  EXPECT_EQ(republican_year_name(14), "AN XIV");
  EXPECT_EQ(republican_month_name(1), "Vend\x82miaire");  // é
  EXPECT_EQ(republican_month_name(4), "Niv\x93se");       // ô
  EXPECT_EQ(republican_month_name(5), "Pluvi\x93se");
  EXPECT_EQ(republican_month_name(6), "Vent\x93se");
  // A hexadecimal escape takes in every hex digit that follows, so \x82 before "al" would swallow
  // the a. An octal escape ends after three digits.
  EXPECT_EQ(republican_month_name(8), "Flor\202al");  // é, in octal
  EXPECT_EQ(republican_month_name(12), "Fructidor");
  EXPECT_EQ(republican_month_name(13), "Jours Compl.");
  // The arguments run day, month, year, the reverse of republican_to_gregorian. The leading space
  // is there for 18 as well as for 5, so it is not padding to a fixed width.
  EXPECT_EQ(republican_date_text(5, 2, 3), " 5 Brumaire AN III");
  EXPECT_EQ(republican_date_text(18, 2, 8), " 18 Brumaire AN VIII");
  EXPECT_EQ(republican_date_text(6, 13, 11), " 6 Jours Compl. AN XI");
}

TEST(RepublicanCalendar, ComplementaryDaysInYearsThreeSevenAndElevenOnly) {
  for (int year = 1; year <= republican_year_count; ++year)
    EXPECT_EQ(has_complementary_days(year), year == 3 || year == 7 || year == 11) << year;
}

TEST(RepublicanCalendar, ADateTheConverterDoesNotOfferIsAnIllegalFunctionCall) {
  // Apart from the value under test, the arguments are valid. Month 14 and complementary day 7 use
  // year III, which does offer month 13, while year IV is refused for a day that year III would
  // accept.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"year 0", [] { republican_to_gregorian(0, 1, 1); }},
      {"year 15", [] { republican_to_gregorian(15, 1, 1); }},
      {"month 0", [] { republican_to_gregorian(1, 0, 1); }},
      {"month 14", [] { republican_to_gregorian(3, 14, 1); }},
      {"day 0", [] { republican_to_gregorian(1, 1, 0); }},
      {"day 31", [] { republican_to_gregorian(1, 1, 31); }},
      {"complementary day 7", [] { republican_to_gregorian(3, 13, 7); }},
      {"complementary days of year IV", [] { republican_to_gregorian(4, 13, 1); }},
      {"year name 15", [] { republican_year_name(15); }},
      {"month name 0", [] { republican_month_name(0); }},
      {"date text day 31", [] { republican_date_text(31, 1, 1); }},
  };
  // The matcher calls the function itself and checks the kind of error, so a RuntimeError of
  // another kind fails too.
  const auto illegal_function_call = testing::Throws<platform::RuntimeError>(
      testing::Property(&platform::RuntimeError::kind, platform::ErrorKind::illegal_function_call));
  for (const auto& [name, call] : calls) EXPECT_THAT(call, illegal_function_call) << name;
}
