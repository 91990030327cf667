#pragma once
// The date routines, which need no Tools object: any written date brought to the library's date
// text, and dates of the French Republican calendar (years I to XIV) in the Gregorian one.
#include <optional>
#include <string>
#include <string_view>

namespace sylvanet::tools {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// A date as the normaliser reads it: each part it found valid, and the date text.
struct NormalisedDate {
  std::optional<int> day{};
  std::optional<int> month{};
  std::optional<int> year{};
  std::string text{};  // "12/01/1850"; "??" or "????" for a part missing or not valid
  // The whole date, when every part is there.
  std::optional<Date> date() const;
  friend bool operator==(const NormalisedDate&, const NormalisedDate&) = default;
};

// Day, month and year in any order of writing the library reads ("12 Jan 1850", "7/4/1850",
// "1850"): the last group of digits is the year, the one before it the month, then the day;
// three-letter French or English month names follow a one- or two-digit day. A day is checked
// against its month (29 February in every year); a year of 0 is no date at all.
NormalisedDate normalise_date(std::string_view text);

// A date of the Republican calendar: year 1 to 14, month 1 (Vendémiaire) to 12 (Fructidor) or
// 13 for the complementary days (in years III, VII and XI only), day 1 to 30 (1 to 6 of the
// complementary days).
struct RepublicanDate {
  int year = 1;
  int month = 1;
  int day = 1;
  friend bool operator==(const RepublicanDate&, const RepublicanDate&) = default;
};

// Whether the date is one the converter offers; the routines below throw RunTimeError
// ("Illegal function call") for any other.
bool is_offered(const RepublicanDate& date);
Date to_gregorian(const RepublicanDate& date);
// "18 Brumaire AN VIII".
std::string republican_text(const RepublicanDate& date);

// What the converter dialog picked and showed.
struct RepublicanConversion {
  RepublicanDate republican{};
  Date gregorian{};
  std::string republican_text{};  // as it shows it, the day after a blank: " 18 Brumaire AN VIII"
  std::string gregorian_text{};   // "09/11/1799"
  friend bool operator==(const RepublicanConversion&, const RepublicanConversion&) = default;
};

}  // namespace sylvanet::tools
