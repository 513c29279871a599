/*
 * Builds the JSON object of one event, its keys in the order written here and its time both as
 * local text and as unix milliseconds.
 */
#include "web/event_json.h"

#include "view/time_text.h"

namespace tarvok::web {

nlohmann::ordered_json event_json(const view::event& e) {
  return {
      {"sequence", e.sequence},
      {"kind", view::event_kind_name(e.kind)},
      {"time", view::iso8601_local(e.unix_ms)},
      {"unix_ms", e.unix_ms},
      {"device", e.device},
      {"field", e.field},
      {"before", e.before},
      {"after", e.after},
      {"text", e.text},
  };
}

}  // namespace tarvok::web
