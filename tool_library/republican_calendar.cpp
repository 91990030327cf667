#include "tool_library/republican_calendar.hpp"

#include <array>

#include "platform/errors.hpp"
#include "tool_library/date_normaliser.hpp"
#include "tool_library/number_text.hpp"

namespace tool_library {

namespace {

constexpr std::array<std::string_view, republican_year_count> year_names{
    "AN I",    "AN II", "AN III", "AN IV", "AN V",   "AN VI",   "AN VII",
    "AN VIII", "AN IX", "AN X",   "AN XI", "AN XII", "AN XIII", "AN XIV",
};

constexpr std::array<std::string_view, complementary_days_month> month_names{
    "Vend\x82miaire",  // Vendémiaire
    "Brumaire",       "Frimaire",
    "Niv\x93se",    // Nivôse
    "Pluvi\x93se",  // Pluviôse
    "Vent\x93se",   // Ventôse
    "Germinal",
    "Flor\202al",  // Floréal: é = 130, in octal as a hex escape would swallow the a
    "Prairial",       "Messidor", "Thermidor", "Fructidor", "Jours Compl.",
};

// Republican year A begins in September of Gregorian year A + 1791. Vendémiaire to Nivôse
// (months 1 to 4) start in that year, in months 9 to 12; Pluviôse to Fructidor and the
// complementary days fall in the next one.
constexpr int gregorian_year_before_year_one = 1791;
constexpr int last_month_of_first_gregorian_year = 4;
constexpr int first_gregorian_month = 9;  // of Vendémiaire
// The conversion month of the complementary days, and where they are carried to.
constexpr int complementary_conversion_month = 13;
constexpr int complementary_gregorian_month = 9;
constexpr int complementary_day_shift = 16;
constexpr int february = 2, march = 3, august = 8, december = 12, january = 1;

void require(bool in_range) {
  if (!in_range)
    throw platform::RuntimeError(platform::ErrorKind::illegal_function_call);
}

void require_year(int year_number) {
  require(year_number >= 1 && year_number <= republican_year_count);
}

void require_month(int month_number) {
  require(month_number >= 1 && month_number <= complementary_days_month);
}

// The year corrections are right for the complementary days only in the years that list them:
// in years IV and XII they would come out a day late.
void require_offered_month(int year_number, int month_number) {
  require_month(month_number);
  require(month_number != complementary_days_month || has_complementary_days(year_number));
}

void require_day(int day_number, int month_number) {
  const int length =
      month_number == complementary_days_month ? complementary_day_count : republican_month_length;
  require(day_number >= 1 && day_number <= length);
}

// The day of Gregorian month K (13: the complementary days) that is day 0 of the Republican
// month starting in it, before the year's correction.
int month_offset(int k) {
  switch (k) {
    case 9:
    case 10:
      return 21;
    case 3:
    case 11:
    case 12:
      return 20;
    case 1:
    case 4:
    case 5:
      return 19;
    case 2:
    case 6:
    case 7:
      return 18;
    case 8:
      return 17;
    default:
      return 0;
  }
}

// Years that start a day or two late, up to the next leap day of the Gregorian calendar.
int year_correction(int year_number, int k) {
  const bool before_leap_day = k < march || k > august;
  switch (year_number) {
    case 4:
      return before_leap_day ? 1 : 0;
    case 12:
      return before_leap_day ? 2 : 1;
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
      return 1;
    default:
      return 0;
  }
}

// Days of Gregorian month K in the year the conversion meets it; 0 for the complementary days,
// which never roll over.
int gregorian_month_length(int k, int year_number) {
  switch (k) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case february:
      return year_number == 4 || year_number == 12 ? 29 : 28;
    case complementary_conversion_month:
      return 0;
    default:
      return 31;
  }
}

}  // namespace

bool has_complementary_days(int year_number) {
  require_year(year_number);
  return year_number == 3 || year_number == 7 || year_number == 11;
}

std::string_view republican_year_name(int year_number) {
  require_year(year_number);
  return year_names[year_number - 1];
}

std::string_view republican_month_name(int month_number) {
  require_month(month_number);
  return month_names[month_number - 1];
}

std::string republican_date_text(int day_number, int month_number, int year_number) {
  require_year(year_number);
  require_offered_month(year_number, month_number);
  require_day(day_number, month_number);
  return number_text(day_number) + " " + std::string(republican_month_name(month_number)) + " " +
         std::string(republican_year_name(year_number));
}

std::string republican_to_gregorian(int year_number, int month_number, int day_number) {
  require_year(year_number);
  require_offered_month(year_number, month_number);
  require_day(day_number, month_number);

  // K: the Gregorian month in which the Republican month's first day falls; Y: its year.
  int k = complementary_conversion_month;
  int y = year_number + gregorian_year_before_year_one + 1;
  if (month_number != complementary_days_month) {
    k = (month_number - 1 + first_gregorian_month - 1) % december + 1;
    if (month_number <= last_month_of_first_gregorian_year)
      --y;
  }

  int d = day_number + month_offset(k) + year_correction(year_number, k);

  const int length = gregorian_month_length(k, year_number);
  if (length != 0 && d > length) {
    d -= length;
    if (k == december) {
      k = january;
      ++y;
    } else {
      ++k;
    }
  }

  if (k == complementary_conversion_month) {
    k = complementary_gregorian_month;
    d += complementary_day_shift;
  }

  std::string scratch = number_text(d) + "/" + number_text(k) + "/" + number_text(y);
  return normalise_date(scratch);
}

}  // namespace tool_library
