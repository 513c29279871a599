// A page of the fault history as /api/v1/faults gives it in JSON, times in
// ISO 8601 with the zone's offset.
#pragma once

#include <nlohmann/json.hpp>

#include "view/fault_records.h"

namespace tarvok::web {

nlohmann::ordered_json fault_record_json(const view::fault_record& r);
nlohmann::ordered_json fault_page_json(const view::fault_page& page, const view::fault_filter& filter);

}  // namespace tarvok::web
