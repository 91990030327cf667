#pragma once
// The system timer (seconds since midnight) and the system date.
#include <chrono>

namespace platform {

struct Date {
  int year = 1980, month = 1, day = 1;
  friend bool operator==(const Date&, const Date&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // TIMER: seconds since midnight, single precision as the run-time keeps it.
  virtual float seconds_since_midnight() = 0;
  virtual Date today() = 0;
};

class SystemClock final : public Clock {
 public:
  // Reads the local time zone now: the C library reads it at the first date asked for
  // otherwise, and a process with no descriptor left by then would get dates in UTC.
  SystemClock();
  float seconds_since_midnight() override;
  Date today() override;
};

// A clock for tests: it stands still until told to move.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Date date = {1999, 11, 5}, double seconds = 36000.0)
      : date_(date), seconds_(seconds) {}
  float seconds_since_midnight() override { return static_cast<float>(seconds_); }
  Date today() override { return date_; }
  void set(Date date, double seconds) {
    date_ = date;
    seconds_ = seconds;
  }
  // Moves on; past midnight the timer starts again from 0 (the date is left alone).
  void advance(double seconds);

 private:
  Date date_;
  double seconds_;
};

}  // namespace platform
