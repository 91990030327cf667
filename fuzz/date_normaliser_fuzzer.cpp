// Any text through the date normaliser: never an exception, always a date text of ten
// characters whose parts are valid or question marks, and the date text itself comes back
// unchanged.
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "tool_library/date_normaliser.hpp"

namespace {

constexpr std::size_t date_text_length = 10;
constexpr int last_day = 31, last_month = 12;

void fail(const char* what, const std::string& date) {
  fuzz::fail("date normaliser fuzzer", what, date);
}

// The number of a part, 0 for its question marks, -1 for anything else.
int part(const std::string& date, std::size_t at, std::size_t width) {
  const std::string text = date.substr(at, width);
  if (text == std::string(width, '?'))
    return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string date = tool_library::normalise_date(text);

  if (date.size() != date_text_length || date[2] != '/' || date[5] != '/')
    fail("not of the form dd/mm/yyyy", date);
  const int day = part(date, 0, 2), month = part(date, 3, 2), year = part(date, 6, 4);
  if (day < 0 || day > last_day || month < 0 || month > last_month || year < 0)
    fail("a part that is neither a valid number nor question marks", date);
  // Question marks for a part stand for a 0 that is never written out.
  if ((day == 0 && date[0] != '?') || (month == 0 && date[3] != '?') ||
      (year == 0 && date[6] != '?'))
    fail("a zero written as a number", date);
  if ((day != 0 && month == 0) || (month != 0 && year == 0))
    fail("a day without its month, or a month without its year", date);

  std::string again = date;
  if (tool_library::normalise_date(again) != date || again != date)
    fail("the date text does not normalise to itself", date);
  return 0;
}
