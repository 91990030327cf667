// showcase directory-listing PATTERN [MASK]: the entry lines of one listing, its count and total.
#include <charconv>
#include <optional>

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

int run_directory_listing(platform::Machine& machine, Session& session,
                          const std::vector<std::string>& arguments, Output& out) {
  const std::string pattern = arguments.empty() ? std::string(every_file) : arguments[0];
  const auto mask = arguments.size() > 1 ? parse_mask(arguments[1]) : 0;
  if (!mask || arguments.size() > 2)
    return usage_error;
  // Any mask the entry point takes, not only the ones the face names.
  const sylvanet::tools::Listing listing = session.tools(machine).directory_listing(
      pattern, static_cast<sylvanet::tools::Listed>(*mask));
  for (const std::string& line : listing.lines) out.text("entry", line);
  out.number("count", static_cast<long long>(listing.lines.size()));
  out.number("total", listing.total_bytes);
  return gave_result;
}

}  // namespace showcase
