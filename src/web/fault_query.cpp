/*
 * Reads the query arguments in the order they came into one fault_query. The first that does not
 * read ends the work through refused, which leaves the query empty and names the argument in its
 * text. An argument not given, or given empty, leaves the default as it is, and one given twice
 * takes its last value that is not empty.
 */
#include "web/fault_query.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "view/time_text.h"
#include "web/whole_number.h"

namespace tarvok::web {
namespace {

constexpr std::array<std::string_view, 7> known{"device", "item", "since", "until", "offset", "limit", "format"};

std::string upper(std::string_view text) {
  std::string out(text);
  // Only ASCII a to z change, whatever the locale; other bytes pass through as they are.
  for (char& c : out) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  return out;
}

// Takes either case and the short `S`, but returns one spelling for each device: `switch` in small
// letters, `A` and `B` in capitals.
std::optional<std::string> device_slot(std::string_view text) {
  const std::string u = upper(text);
  if (u == "SWITCH" || u == "S") return "switch";
  if (u == "A" || u == "B") return u;
  return std::nullopt;
}

// A bare date as the end of a range means the end of that day: its next local midnight.
std::optional<std::int64_t> end_of(std::string_view text) {
  // Ten characters are the length of a bare date; text of another length is parsed as the exact
  // time it names.
  if (text.size() != 10) return view::parse_iso8601(text);
  if (!view::parse_iso8601(text)) return std::nullopt;
  int y = 0;
  unsigned m = 0, d = 0;
  if (std::sscanf(std::string(text).c_str(), "%d-%u-%u", &y, &m, &d) != 3) return std::nullopt;
  // Counting in sys_days carries over months and years: 2027-12-31 gives 2028-01-01. The new date
  // is parsed as text again, not reached by adding 24 hours, because a local day is shorter or
  // longer when the clocks change.
  const std::chrono::year_month_day next{std::chrono::sys_days{std::chrono::year{y} / m / d} + std::chrono::days{1}};
  char next_text[16];
  std::snprintf(next_text, sizeof next_text, "%04d-%02u-%02u", static_cast<int>(next.year()),
                static_cast<unsigned>(next.month()), static_cast<unsigned>(next.day()));
  return view::parse_iso8601(next_text);
}

bool is_known(std::string_view name) {
  for (std::string_view k : known) {
    if (k == name) return true;
  }
  return false;
}

fault_query_reading refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

fault_query_reading read_fault_query(const request& r, bool format_allowed) {
  fault_query q;
  for (const auto& [name, value] : r.query) {
    // The name is checked before empty values are skipped, so a misspelt argument is refused even
    // when it is blank.
    if (!is_known(name) || (name == "format" && !format_allowed)) {
      return refused("unknown argument '" + name + "': device, item, since, until, offset, limit" +
                     (format_allowed ? ", format" : ""));
    }
    if (value.empty()) continue;
    if (name == "device") {
      q.filter.device = device_slot(value);
      if (!q.filter.device) return refused("device is switch, A or B, not '" + value + "'");
    } else if (name == "item") {
      q.filter.item = upper(value);
    } else if (name == "since") {
      q.filter.since_unix_ms = view::parse_iso8601(value);
      if (!q.filter.since_unix_ms) return refused("since is a date or time in ISO 8601, not '" + value + "'");
    } else if (name == "until") {
      q.filter.until_unix_ms = end_of(value);
      if (!q.filter.until_unix_ms) return refused("until is a date or time in ISO 8601, not '" + value + "'");
    } else if (name == "offset") {
      const auto n = whole_number(value);
      if (!n) return refused("offset is a number of records, not '" + value + "'");
      q.filter.offset = *n;
    } else if (name == "limit") {
      const auto n = whole_number(value);
      // Both 0 and 1001 are refused rather than brought into range, so a client never gets a page
      // of another size than it asked for without being told.
      if (!n || *n < 1 || *n > most_faults_per_page) {
        return refused("limit is from 1 to " + std::to_string(most_faults_per_page) + ", not '" + value + "'");
      }
      q.filter.limit = *n;
    } else if (name == "format") {
      if (value != "json" && value != "csv") return refused("format is json or csv, not '" + value + "'");
      q.csv = value == "csv";
    }
  }
  return {q, {}};
}

}  // namespace tarvok::web
