/*
 * Converts between unix milliseconds and the written forms of a time. Both readers pick numbers
 * out at fixed places with digits and give nothing on the first mismatch. Local times then go
 * through local_ms, which leaves the zone rules to mktime, while a time with its own offset is
 * computed arithmetically from days_from_civil, independent of the machine's zone.
 */
#include "view/time_text.h"

#include <cstdio>
#include <ctime>

namespace tarvok::view {
namespace {

// Checks the length itself, so callers may pass a place beyond the end. On failure value may hold
// a partial number.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

std::optional<std::int64_t> local_ms(int year, int month, int day, int hour, int minute, int second) {
  // No test for negative values is needed: digits yields none.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Lets mktime find out whether summer time holds on that date; 0 would put summer times off by
  // the clock change.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(t) * 1000;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(int y, int m, int d) {
  // Years are counted from March, so the leap day comes last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Days since 1 March: 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and doe 135080, so 584388 +
  // 135080 - 719468 = 0.
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

}  // namespace

std::string iso8601_local(std::int64_t unix_ms) {
  std::int64_t seconds = unix_ms / 1000;
  int millis = static_cast<int>(unix_ms % 1000);
  // Division truncates toward zero, so -1 ms first gives 0 s and -1 ms; this makes it -1 s and 999
  // ms.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char zone[8];
  std::strftime(zone, sizeof zone, "%z", &tm);  // "+0100"
  char text[48];
  // The zone is cut in two to insert the colon: "+0100" gives "+01" and "00".
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%.3s:%.2s", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis, zone, zone + 3);
  return text;
}

std::optional<std::int64_t> record_unix_ms(std::string_view date, std::string_view time) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
  if (!digits(date, 0, 2, month) || !digits(date, 3, 2, day) || !digits(date, 6, 2, year)) return std::nullopt;
  if (!digits(time, 0, 2, hour) || !digits(time, 3, 2, minute) || !digits(time, 6, 2, second)) return std::nullopt;
  return local_ms(year < 70 ? 2000 + year : 1900 + year, month, day, hour, minute, second);
}

std::optional<std::int64_t> parse_iso8601(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The size is tested before text[4] and text[7] are read; keep that order.
  if (!digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
      !digits(text, 5, 2, month) || !digits(text, 8, 2, day)) {
    return std::nullopt;
  }
  if (text.size() == 10) return local_ms(year, month, day, 0, 0, 0);
  if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
  if (text.size() < 16 || text[13] != ':' || !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute)) {
    return std::nullopt;
  }
  // Seconds are optional; from here on, `at` marks the first character not yet read.
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    if (!digits(text, at + 1, 2, second)) return std::nullopt;
    at += 3;
  }
  int millis = 0;
  if (at < text.size() && text[at] == '.') {
    std::size_t end = at + 1;
    // ".25" gives 2 * 100 + 5 * 10 = 250. From the fourth digit on the scale is 0, so further
    // digits are read but add nothing.
    int scale = 100;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      millis += (text[end] - '0') * scale;
      scale /= 10;
      ++end;
    }
    if (end == at + 1) return std::nullopt;
    at = end;
  }
  if (at == text.size()) {
    const auto local = local_ms(year, month, day, hour, minute, second);
    return local ? std::optional<std::int64_t>(*local + millis) : std::nullopt;
  }
  int offset_minutes = 0;
  if (text[at] == 'Z' && at + 1 == text.size()) {
    offset_minutes = 0;
  } else if (text[at] == '+' || text[at] == '-') {
    int oh = 0, om = 0;
    const std::string_view zone = text.substr(at + 1);
    // The conditions do the work by filling oh and om, hence the empty branches: "01:00", "0100"
    // and "01" are accepted.
    if (zone.size() == 5 && zone[2] == ':' && digits(zone, 0, 2, oh) && digits(zone, 3, 2, om)) {
    } else if (zone.size() == 4 && digits(zone, 0, 2, oh) && digits(zone, 2, 2, om)) {
    } else if (zone.size() == 2 && digits(zone, 0, 2, oh)) {
    } else {
      return std::nullopt;
    }
    offset_minutes = (oh * 60 + om) * (text[at] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  // This path does not pass through local_ms, so it needs the range check itself.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const std::int64_t days = days_from_civil(year, month, day);
  // The offset is subtracted to reach UTC: 14:05 at +01:00 is 13:05 UTC.
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offset_minutes * 60;
  return seconds * 1000 + millis;
}

}  // namespace tarvok::view
