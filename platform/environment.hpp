#pragma once
// The process environment, kept in its order so that a program started in our place gets it
// back unchanged.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Environment {
 public:
  Environment() = default;
  explicit Environment(std::vector<std::string> entries) : entries_(std::move(entries)) {}
  static Environment of_process();

  // The value of NAME, from the first "NAME=value" entry.
  std::optional<std::string> get(std::string_view name) const;
  void set(std::string_view name, std::string_view value);
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace platform
