/*
 * Reads the query of an audit request and builds its JSON answer from the newest entries.
 */
#include "web/audit_json.h"

#include "audit/audit_lines.h"
#include "web/whole_number.h"

namespace tarvok::web {

audit_query read_audit_query(const request& r) {
  // A mistyped name such as "limt=5" is an error instead of quietly giving the default.
  for (const auto& [name, value] : r.query) {
    if (name != "limit") return {std::nullopt, "unknown argument " + name + ": the audit takes limit"};
  }
  const std::optional<std::string_view> text = r.argument("limit");
  if (!text || text->empty()) return {100, ""};
  const std::optional<std::uint64_t> n = whole_number(*text);
  if (!n || *n < 1 || *n > most_audit_entries) {
    return {std::nullopt, "limit is a number from 1 to " + std::to_string(most_audit_entries)};
  }
  return {static_cast<std::size_t>(*n), ""};
}

nlohmann::ordered_json audit_json(const std::deque<audit::audit_entry>& recent, std::size_t limit) {
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  // The walk starts at the back of the deque. With 250 entries and a limit of 100, `kept` says 250
  // and `entries` holds the last 100.
  for (auto at = recent.rbegin(); at != recent.rend() && entries.size() < limit; ++at) {
    entries.push_back(audit::audit_object(*at, at->line));
  }
  return {{"kept", recent.size()}, {"entries", std::move(entries)}};
}

}  // namespace tarvok::web
