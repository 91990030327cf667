#pragma once
// Reading gzip files (RFC 1951 and 1952): the console fonts come compressed, and a program of the
// machine links no compression library for the few kilobytes of one font.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform::screenshot {

class InflateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::uint8_t gzip_magic[] = {0x1F, 0x8B};

// The bytes of every member of a gzip file, one after the other; throws InflateError saying
// what is wrong with the data.
std::vector<std::uint8_t> gunzip(std::span<const std::uint8_t> file);

}  // namespace platform::screenshot
