#pragma once
// The error codes DOS hands back in AX when a call fails (carry set); 0 is success. A call that
// hands back a value too answers a DosResult: the value, or the error.
#include <cstdint>
#include <optional>
#include <utility>

namespace platform::dos {

enum class DosError : std::uint16_t {
  none = 0,
  file_not_found = 2,
  path_not_found = 3,
  too_many_open_files = 4,
  access_denied = 5,
  invalid_drive = 15,
  no_more_files = 18,
  drive_not_ready = 21,
};

template <typename T>
class DosResult {
 public:
  DosResult(T value) : value_(std::move(value)) {}
  // A failure: `error` is never none.
  DosResult(DosError error) : error_(error) {}

  bool has_value() const { return value_.has_value(); }
  explicit operator bool() const { return has_value(); }
  // None when the call succeeded.
  DosError error() const { return error_; }

  // The value; std::bad_optional_access for a failure.
  T& value() { return value_.value(); }
  const T& value() const { return value_.value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  DosError error_ = DosError::none;
};

}  // namespace platform::dos
