/*
 * Gathers words greedily into lines, runs of blanks shrinking to one: at width 5, "ab cd ef" gives
 * "ab cd" (2 + 1 + 2) and "ef".
 */
#include "showcase/wrapped_text.hpp"

#include <algorithm>

namespace showcase {

std::vector<std::string> wrapped_lines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!word.empty())
      line += (line.empty() ? "" : " ") + std::string(word);
    at = end + 1;
  }
  // An empty text still gives one empty line.
  if (!line.empty() || lines.empty())
    lines.push_back(line);
  return lines;
}

}  // namespace showcase
