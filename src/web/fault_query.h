// The arguments of /faults and /api/v1/faults: device (switch, A, B), item
// (HPA, UL, ...), since and until (ISO 8601; a bare date of `until` takes that
// whole day in), offset, limit (1 to 1000, 100 when not given) and, for the
// API, format (json or csv). An empty argument counts as not given, as a form
// sends the fields left blank.
#pragma once

#include <optional>
#include <string>

#include "view/fault_records.h"
#include "web/http_exchange.h"

namespace tarvok::web {

inline constexpr std::size_t most_faults_per_page = 1000;

struct fault_query {
  view::fault_filter filter;
  bool csv = false;
};

struct fault_query_reading {
  std::optional<fault_query> query;
  std::string error;  // what is wrong, when there is no query
};

fault_query_reading read_fault_query(const request& r, bool format_allowed);

}  // namespace tarvok::web
