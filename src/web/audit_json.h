// /api/v1/audit: the audit trail's last entries (the last 1000 are kept),
// newest first, each with the members of its line in tarvok.audit but the
// chain. ?limit=N (1 to 1000,
// 100 when not given) says how many.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "audit/audit_entry.h"
#include "web/http_exchange.h"

namespace tarvok::web {

inline constexpr std::size_t most_audit_entries = 1000;

struct audit_query {
  std::optional<std::size_t> limit;
  std::string error;  // what is wrong, when there is no limit
};
audit_query read_audit_query(const request& r);

nlohmann::ordered_json audit_json(const std::deque<audit::audit_entry>& recent, std::size_t limit);

}  // namespace tarvok::web
