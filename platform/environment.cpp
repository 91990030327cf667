/*
 * Copies the process's environment strings into an owned list; lookups and changes then work on
 * that copy alone, so the process's own environment stays as it was.
 */
#include "platform/environment.hpp"

extern char** environ;

namespace platform {

Environment Environment::of_process() {
  std::vector<std::string> entries;
  for (char** e = environ; e && *e; ++e) entries.emplace_back(*e);
  return Environment(std::move(entries));
}

std::optional<std::string> Environment::get(std::string_view name) const {
  // The name must be followed directly by "=", so a lookup of PATH passes over PATHEXT=x.
  for (const auto& entry : entries_)
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
        entry[name.size()] == '=')
      return entry.substr(name.size() + 1);
  return std::nullopt;
}

void Environment::set(std::string_view name, std::string_view value) {
  std::string entry = std::string(name) + "=" + std::string(value);
  for (auto& e : entries_)
    if (e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=') {
      e = std::move(entry);
      return;
    }
  entries_.push_back(std::move(entry));
}

}  // namespace platform
