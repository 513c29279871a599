/*
 * Builds the text pieces of an event stream. Events and the resync notice share one helper, so
 * both carry an id that the client remembers; the opening and keep-alive pieces carry none and
 * leave the remembered id as it was.
 */
#include "web/sse_framing.h"

#include "web/event_json.h"
#include "web/json_text.h"

namespace tarvok::web {
namespace {

// JSON escapes every line break, so the data is always a single data line.
std::string frame(std::uint64_t id, std::string_view name, const std::string& data) {
  std::string text = "id: " + std::to_string(id) + "\nevent: ";
  // The blank line ends the event: a client acts on it only then.
  text.append(name).append("\ndata: ").append(data).append("\n\n");
  return text;
}

}  // namespace

std::string event_frame(const view::event& e) {
  return frame(e.sequence, view::event_kind_name(e.kind), json_text(event_json(e)));
}

std::string resync_frame(std::uint64_t sequence) {
  return frame(sequence, "resync",
               json_text({{"sequence", sequence},
                          {"reason", "the events asked for are no longer kept, or are of an earlier run: read "
                                     "/api/v1/state anew"}}));
}

std::string opening_frame() { return "retry: " + std::to_string(reconnect_ms) + "\n\n"; }

std::string keep_alive_frame() { return ":\n\n"; }

}  // namespace tarvok::web
