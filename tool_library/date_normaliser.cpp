#include "tool_library/date_normaliser.hpp"

#include <array>
#include <string_view>

#include "tool_library/text.hpp"

namespace tool_library {

namespace {

struct MonthName {
  std::string_view name;
  std::string_view number;
};

// Tried in this order; compared byte for byte, so "JAN" or an accented "F\x82v" do not match.
// "Jui" is June beside "Jun": July is only "Jul".
constexpr std::array<MonthName, 17> month_names{{
    {"Jan", "01"},
    {"Feb", "02"},
    {"Fev", "02"},
    {"Mar", "03"},
    {"Avr", "04"},
    {"Apr", "04"},
    {"Mai", "05"},
    {"May", "05"},
    {"Jun", "06"},
    {"Jui", "06"},
    {"Jul", "07"},
    {"Aou", "08"},
    {"Aug", "08"},
    {"Sep", "09"},
    {"Oct", "10"},
    {"Nov", "11"},
    {"Dec", "12"},
}};

// The zeros in front give at least three digit groups, so a missing day, month or year reads 0.
constexpr std::string_view mask_lead = "0 0 0 0 ";
// Raw, so that no compiler reads "??/" as a trigraph.
constexpr std::string_view empty_date = R"(??/??/????)";
constexpr std::size_t name_length = 3;
constexpr std::size_t two_digit_day_name_at = 3;  // 0-based: positions 4 to 6
constexpr std::size_t one_digit_day_name_at = 2;  // 0-based: positions 3 to 5

// Year, month, day: the groups in the order they are read from the right.
constexpr std::size_t field_count = 3;
constexpr std::array<std::size_t, field_count> field_widths{4, 2, 2};

// Days in months 1 to 12; 29 February is accepted in every year.
constexpr std::array<int, 13> month_lengths{0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int year_digits = 4, day_and_month_digits = 2;
constexpr std::size_t day_at = 0, month_at = 3, year_at = 6;

bool name_at(const std::string& text, std::size_t at, std::string_view name) {
  return text.size() >= at + name_length && text.compare(at, name_length, name) == 0;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

void rewrite_month_names(std::string& text) {
  for (const auto& month : month_names) {
    // Each row sees the text as the rows before left it; a rewritten text has "/" at position 3
    // and a digit at 4, so no later row matches it again.
    if (name_at(text, two_digit_day_name_at, month.name))
      text = text.substr(0, 2) + "/" + std::string(month.number) + "/" +
             text.substr(two_digit_day_name_at + name_length);
    // The one-digit form needs a day of one digit: after two digits ("12Jan1850") it would
    // read a wrong day that looks right, so the text is then read from its digits alone.
    if (name_at(text, one_digit_day_name_at, month.name) && !is_digit(text[1]))
      text = "0" + text.substr(0, 1) + "/" + std::string(month.number) + "/" +
             text.substr(one_digit_day_name_at + name_length);
  }
}

std::string digit_mask(std::string_view text) {
  std::string mask(mask_lead);
  for (char c : text) mask += is_digit(c) ? c : ' ';
  return mask;
}

// Groups of digits from the right end of the mask: year, month, day, each cut to its width.
std::array<std::string, field_count> read_fields(const std::string& mask) {
  std::array<std::string, field_count> fields;
  std::size_t found = 0;
  std::size_t end = mask.size();  // the blank that closes the current group, or past the end
  for (std::size_t i = mask.size(); i-- > 0 && found < field_count;) {
    if (mask[i] != ' ')
      continue;
    if (end - i > 1) {
      const std::string group = mask.substr(i + 1, end - i);
      fields[found] = group.substr(0, field_widths[found]);
      ++found;
    }
    end = i;
  }
  return fields;
}

// Fields hold digits and at most one trailing blank, which ends the number.
int field_value(std::string_view field) {
  int value = 0;
  for (char c : field) {
    if (!is_digit(c))
      break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string normalise_date(std::string& text) {
  rewrite_month_names(text);
  const auto [year_field, month_field, day_field] = read_fields(digit_mask(text));

  // Without a year of at least 1 neither day nor month is read.
  const int year = field_value(year_field);
  int month = year >= 1 ? field_value(month_field) : 0;
  int day = year >= 1 ? field_value(day_field) : 0;

  if (month < 1 || month > 12) {
    month = 0;
    day = 0;
  } else if (day > month_lengths[month]) {
    day = 0;
  }
  if (day < 1)
    day = 0;

  std::string date(empty_date);
  if (day != 0)
    date.replace(day_at, day_and_month_digits, zero_padded_number(day, day_and_month_digits));
  if (month != 0)
    date.replace(month_at, day_and_month_digits, zero_padded_number(month, day_and_month_digits));
  if (year != 0)
    date.replace(year_at, year_digits, zero_padded_number(year, year_digits));
  return date;
}

}  // namespace tool_library
