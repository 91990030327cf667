// The date routines, and the Republican calendar converter with its windows closed once read.
#include "sylvanet/tools/dates.hpp"

#include <charconv>

#include "platform/errors.hpp"
#include "platform/toolkit/mouse_layer.hpp"
#include "platform/toolkit/toolkit.hpp"
#include "sylvanet/tools/encoding.hpp"
#include "sylvanet/tools/tools.hpp"
#include "tool_library/date_normaliser.hpp"
#include "tool_library/face/state.hpp"
#include "tool_library/republican_calendar.hpp"
#include "tool_library/republican_calendar_dialog.hpp"
#include "tool_library/screen_helpers.hpp"

namespace sylvanet::tools {

namespace {
// The date text dd/mm/yyyy.
constexpr std::size_t day_at = 0, month_at = 3, year_at = 6;
constexpr std::size_t day_digits = 2, month_digits = 2, year_digits = 4;

// The part of a date text at `at`, or nothing for its question marks.
std::optional<int> part(std::string_view text, std::size_t at, std::size_t digits) {
  const std::string_view field = text.substr(at, digits);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc{} || end != field.data() + field.size())
    return std::nullopt;
  return value;
}

Date date_of(std::string_view text) {
  return {.year = part(text, year_at, year_digits).value_or(0),
          .month = part(text, month_at, month_digits).value_or(0),
          .day = part(text, day_at, day_digits).value_or(0)};
}

// The day was picked with the button going down, so its release must not count as the click
// that ends the reading; nor may a key typed while picking.
void wait_for_key_or_click(platform::Machine& machine) {
  tool_library::wait_for_mouse_button_release(machine);
  tool_library::flush_keyboard(machine);
  for (;;) {
    if (machine.read_key())
      return;
    const platform::toolkit::MousePoll mouse = platform::toolkit::mouse_poll(machine);
    if (mouse.left == platform::toolkit::button_down ||
        mouse.right == platform::toolkit::button_down)
      return;
    machine.idle();
  }
}

// The date the converter picked, found back from the text it shows of it.
RepublicanDate picked(std::string_view shown) {
  using namespace tool_library;
  for (int year = 1; year <= republican_year_count; ++year)
    for (int month = 1; month <= complementary_days_month; ++month)
      for (int day = 1; day <= republican_month_length; ++day)
        if (is_offered({year, month, day}) && republican_date_text(day, month, year) == shown)
          return {year, month, day};
  return {};
}
}  // namespace

std::optional<Date> NormalisedDate::date() const {
  if (!day || !month || !year)
    return std::nullopt;
  return Date{*year, *month, *day};
}

NormalisedDate normalise_date(std::string_view text) {
  // A copy: the entry point rewrites the text it is given.
  std::string written = to_cp437(text);
  const std::string normalised = tool_library::normalise_date(written);
  return {.day = part(normalised, day_at, day_digits),
          .month = part(normalised, month_at, month_digits),
          .year = part(normalised, year_at, year_digits),
          .text = to_utf8(normalised)};
}

bool is_offered(const RepublicanDate& date) {
  try {
    tool_library::republican_to_gregorian(date.year, date.month, date.day);
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

Date to_gregorian(const RepublicanDate& date) {
  return detail::library_call([&] {
    return date_of(tool_library::republican_to_gregorian(date.year, date.month, date.day));
  });
}

std::string republican_text(const RepublicanDate& date) {
  return detail::library_call([&] {
    // Without the leading blank the run-time puts before a number.
    const std::string text = tool_library::republican_date_text(date.day, date.month, date.year);
    return to_utf8(text.substr(text.find_first_not_of(' ')));
  });
}

std::optional<RepublicanConversion> Tools::republican_calendar() {
  return detail::on_machine(
      state(), [](platform::Machine& machine) -> std::optional<RepublicanConversion> {
        // Refused before anything is drawn: with no driver no press could ever come. A driver
        // whose terminal sends no report is the converter's to handle (Escape leaves it).
        if (!platform::toolkit::mouse_installed(machine))
          throw CannotShow(CannotShow::Reason::no_mouse,
                           "the Republican calendar converter is picked by the mouse alone, and "
                           "there is no mouse driver (DOS_MOUSE=0)");
        if (!tool_library::republican_calendar_has_room(machine))
          throw CannotShow(CannotShow::Reason::no_free_window,
                           "the Republican calendar converter needs four free window handles");
        const auto conversion = tool_library::republican_calendar_converter(machine);
        if (!conversion)
          return std::nullopt;
        wait_for_key_or_click(machine);
        auto& toolkit = machine.toolkit();
        for (int window = 0; window < tool_library::republican_calendar_window_count; ++window)
          toolkit.close_window(toolkit.current_window());
        return RepublicanConversion{.republican = picked(conversion->republican_date),
                                    .gregorian = date_of(conversion->gregorian_date),
                                    .republican_text = to_utf8(conversion->republican_date),
                                    .gregorian_text = to_utf8(conversion->gregorian_date)};
      });
}

}  // namespace sylvanet::tools
