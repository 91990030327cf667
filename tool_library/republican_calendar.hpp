#pragma once
// The French Republican calendar, years I to XIV: names, date texts and the conversion to a
// Gregorian date text. Texts are in code page 437.
#include <string>
#include <string_view>

namespace tool_library {

inline constexpr int republican_year_count = 14;
inline constexpr int republican_month_count = 12;
// Month number 13 stands for the complementary days at the end of a year.
inline constexpr int complementary_days_month = 13;
inline constexpr int republican_month_length = 30;
inline constexpr int complementary_day_count = 6;

// Values outside the ranges the converter offers (years 1 to 14, months 1 to 13, days 1 to 30
// or 1 to 6 of the complementary days) are an illegal function call in every routine below.

// The converter offers the complementary days in years III, VII and XI only.
bool has_complementary_days(int year_number);
// "AN I" to "AN XIV".
std::string_view republican_year_name(int year_number);
// "Vend\x82miaire" (é) to "Fructidor", and "Jours Compl." for month 13.
std::string_view republican_month_name(int month_number);
// The day as the run-time prints it (with its leading blank), the month name and the year
// name, separated by blanks: " 5 Brumaire AN III".
std::string republican_date_text(int day_number, int month_number, int year_number);
// The Gregorian date text dd/mm/yyyy of a Republican date: 18 Brumaire an VIII is 09/11/1799.
std::string republican_to_gregorian(int year_number, int month_number, int day_number);

}  // namespace tool_library
