// The one source of time: a monotonic clock for deadlines and the local wall clock
// for the time of day, the date and time texts and the half-second changes.
#pragma once

#include <cstdio>
#include <string>

#include "platform/time/time.h"

namespace tarvok::platform {

struct time_of_day {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  bool operator==(const time_of_day&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Time now() const = 0;                      // monotonic
  virtual time_of_day read_time_of_day() const = 0;  // local wall time
  virtual std::string date_text() const = 0;         // "MM/DD/YY"
  virtual std::string time_text() const = 0;         // "HH:MM:SS"
  virtual std::string stamp_text() const = 0;        // "YYYY-MM-DD HH:MM:SS.mmm", for traces
  // Monotonic time at which the hundredths reading next crosses 0 or 50; always after now().
  virtual Time next_half_second() const = 0;
  // Time since 1970-01-01 00:00 UTC, for time stamps that leave the program.
  virtual Time unix_time() const = 0;
};

// Three two-digit fields joined by a separator, "12:05:09" or "12/22/26"; each field
// is taken modulo 100.
inline std::string clock_fields_text(int a, int b, int c, char separator) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", a % 100, separator, b % 100, separator, c % 100);
  return text;
}

// "YYYY-MM-DD HH:MM:SS.mmm" from calendar fields (month and day from 1).
inline std::string stamp_fields_text(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                millisecond);
  return text;
}

}  // namespace tarvok::platform
