// Times as the faces write them: ISO 8601 in local time with the zone's
// offset, "2027-01-03T14:05:09+01:00" (milliseconds where they are known).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvok::view {

// Unix time in milliseconds as local ISO 8601 with its offset: "2027-01-03T14:05:09.250+01:00".
std::string iso8601_local(std::int64_t unix_ms);
// A fault record's date and time ("MM/DD/YY", "HH:MM:SS", local time) as unix
// milliseconds; nothing when they do not read as a date and a time. Years 00
// to 69 are 2000 to 2069, 70 to 99 are 1970 to 1999.
std::optional<std::int64_t> record_unix_ms(std::string_view date, std::string_view time);
// ISO 8601 ("2027-01-03T14:05:09+01:00", or with "Z") as unix milliseconds;
// a bare date means its local midnight, a time without zone local time.
std::optional<std::int64_t> parse_iso8601(std::string_view text);

}  // namespace tarvok::view
