/*
 * Turns fault records into JSON objects and wraps a page of them with the numbers a client needs
 * to ask for the next one.
 */
#include "web/fault_json.h"

#include "view/time_text.h"

namespace tarvok::web {

using json = nlohmann::ordered_json;

json fault_record_json(const view::fault_record& r) {
  // Without unix_ms both `time` and `unix_ms` are null; `date` and `time_of_day` are given either
  // way.
  return {
      {"number", r.number},
      {"time", r.unix_ms ? json(view::iso8601_local(*r.unix_ms)) : json(nullptr)},
      {"unix_ms", r.unix_ms ? json(*r.unix_ms) : json(nullptr)},
      {"date", r.date},
      {"time_of_day", r.time},
      {"device", r.device},
      {"equipment", r.equipment},
      {"item", r.item},
      {"text", r.text},
  };
}

json fault_page_json(const view::fault_page& page, const view::fault_filter& filter) {
  json records = json::array();
  for (const view::fault_record& r : page.records) records.push_back(fault_record_json(r));
  // Offset 100 with 50 records makes next 150: given when 240 match, null when 150 do.
  const std::size_t next = filter.offset + page.records.size();
  return {
      {"total", page.total},
      {"matching", page.matching},
      {"offset", filter.offset},
      {"limit", filter.limit},
      {"next_offset", next < page.matching ? json(next) : json(nullptr)},
      {"faults", std::move(records)},
  };
}

}  // namespace tarvok::web
