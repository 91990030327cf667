// showcase directory-listing PATTERN [MASK]: the entry lines of one listing, its count and total.
#include "tool_library/directory_listing.hpp"

#include <charconv>
#include <optional>

#include "platform/cp437.hpp"
#include "showcase/entries.hpp"

namespace showcase {

namespace {
constexpr std::string_view every_file = "*.*";

// The mask as a 16-bit number; nothing for any other text.
std::optional<int> parse_mask(const std::string& text) {
  std::int16_t mask = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mask);
  if (error != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  return mask;
}
}  // namespace

int run_directory_listing(platform::Machine& machine, Session&,
                          const std::vector<std::string>& arguments, Output& out) {
  // The shell hands UTF-8; DOS paths are code page 437.
  const std::string pattern =
      arguments.empty() ? std::string(every_file) : platform::utf8_to_cp437(arguments[0]);
  const auto mask = arguments.size() > 1 ? parse_mask(arguments[1]) : tool_library::mask_ordinary;
  if (!mask || arguments.size() > 2)
    return usage_error;
  tool_library::EntryList list;
  std::int16_t count = 0;
  std::int64_t total = 0;
  tool_library::directory_listing(machine, pattern, *mask, list, count, total);
  for (int k = 1; k <= count; ++k) out.text("entry", list[k - 1]);
  out.number("count", count);
  out.number("total", total);
  return gave_result;
}

}  // namespace showcase
