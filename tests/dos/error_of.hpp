#pragma once
// The run-time error a call ends with.
#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.hpp"

namespace dos_test {

inline platform::ErrorKind error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::RuntimeError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "no error";
  return {};
}

}  // namespace dos_test
