#include "tool_library/directory_listing.hpp"

#include <optional>

#include "platform/dos/dos.hpp"
#include "platform/errors.hpp"
#include "platform/machine/machine.hpp"
#include "platform/padding.hpp"
#include "tool_library/entry_line.hpp"
#include "tool_library/number_text.hpp"
#include "tool_library/text.hpp"

namespace tool_library {

namespace {

constexpr int hidden_flag_first_mask = mask_hidden;
constexpr int hidden_flag_last_mask = mask_hidden_system;
constexpr std::uint8_t archive_threshold = platform::dos::attribute::archive;

// Fields of the DOS time and date words.
constexpr std::uint16_t hours_bits = 0xF800, minutes_bits = 0x07E0;
constexpr std::uint16_t years_bits = 0xFE00, month_bits = 0x01E0, day_bits = 0x001F;
constexpr int hours_unit = 2048, minutes_unit = 32, years_unit = 512, month_unit = 32;
// Years count from 1980; any number ending like the year does for its last two digits.
constexpr int year_base = 180;

constexpr int size_column_width = 9;
constexpr std::int32_t megabyte_threshold = 100'000'000;
constexpr std::int32_t bytes_per_megabyte = 1'048'576;
constexpr std::string_view megabyte_unit = " Mo";
constexpr std::string_view volume_size_column = "    [VOL]";
constexpr std::string_view directory_size_column = "    [REP]";

// Where each field starts in the entry line, counted from 0.
constexpr std::size_t name_column = 0, size_field = 12, day_column = 23, month_column = 26,
                      year_column = 29, hours_column = 32, minutes_column = 35, hidden_column = 38,
                      archive_column = 39;
constexpr std::size_t name_width = 12, extension_field = 8, extension_width = 4;
constexpr std::string_view current_directory_name = ".   ";

std::string two_digits(int value) {
  return zero_padded_number(value, 2);
}

// The name laid out as columns 1-12: base name, then the dot and extension from column 9; the
// leading blanks that a name starting with a dot leaves are removed ("..  ", ".   ").
std::string entry_name(const std::string& found) {
  std::string name = found.substr(0, found.find('\0')).substr(0, name_width);
  name.resize(name_width, ' ');
  const auto dot = name.find('.');
  if (dot != std::string::npos) {
    std::string extension = name.substr(dot, extension_width);
    extension.resize(extension_width, ' ');
    name.replace(extension_field, extension_width, extension);
    if (dot < extension_field)
      name.replace(dot, extension_field - dot, extension_field - dot, ' ');
  }
  return std::string(platform::without_leading_spaces(name));
}

// The entry line of one found entry, or nothing when the entry is to be skipped.
std::optional<std::string> entry_line(const platform::dos::FindData& found, int mask,
                                      std::int64_t& total_size) {
  if ((mask & found.attribute) != mask)
    return std::nullopt;
  const std::string name = entry_name(found.name);
  if (name == current_directory_name)
    return std::nullopt;

  std::string line = entry_line_template();
  const auto put = [&line](std::size_t column, std::string_view text) {
    line.replace(column, text.size(), text);
  };
  put(name_column, name);
  if (mask == mask_volume_label) {
    put(size_field, volume_size_column);
  } else if (mask == mask_directory) {
    put(size_field, directory_size_column);
  } else {
    put(size_field, size_column(found.size));
    total_size += found.size;
  }
  put(day_column, two_digits(found.date & day_bits));
  put(month_column, two_digits((found.date & month_bits) / month_unit));
  put(year_column, two_digits((found.date & years_bits) / years_unit + year_base));
  put(hours_column, two_digits((found.time & hours_bits) / hours_unit));
  put(minutes_column, two_digits((found.time & minutes_bits) / minutes_unit));
  const bool hidden_asked = mask >= hidden_flag_first_mask && mask <= hidden_flag_last_mask;
  line[hidden_column] = hidden_asked ? 'H' : '.';
  line[archive_column] = found.attribute >= archive_threshold ? 'A' : '.';
  return line;
}

void append(EntryList& list, std::int16_t& count, std::string line) {
  ++count;
  if (list.size() < static_cast<std::size_t>(count))
    list.resize(count);
  list[count - 1] = std::move(line);
}

}  // namespace

std::string size_column(std::int32_t size) {
  if (size < megabyte_threshold)
    return right_justify_text(number_text(size), size_column_width);
  return right_justify_text(number_text(size / bytes_per_megabyte) + std::string(megabyte_unit),
                            size_column_width);
}

void directory_listing(platform::Machine& machine, std::string_view pattern, int mask,
                       EntryList& list, std::int16_t& count, std::int64_t& total_size) {
  // The list is indexed from 1: a count below 0 has no line to follow.
  if (count < 0)
    throw platform::RuntimeError(platform::ErrorKind::illegal_function_call);
  // The pattern reaches DOS with a NUL after it, so DOS reads it up to its first NUL.
  pattern = pattern.substr(0, pattern.find('\0'));

  auto& dos = machine.dos();
  platform::dos::FindData found;
  // A failure of find first or find next, a disk gone unreadable among them, ends the listing.
  auto result = dos.find_first(pattern, static_cast<std::uint8_t>(mask), found);
  while (result == platform::dos::DosError::none && count < listing_line_cap) {
    if (auto line = entry_line(found, mask, total_size))
      append(list, count, std::move(*line));
    if (count < listing_line_cap)
      result = dos.find_next(found);
  }
}

}  // namespace tool_library
