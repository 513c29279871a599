/*
 * Adds the objects that exist once, taking most from the view and two numbers from the caller. The
 * value maker chosen for each one decides how a large number behaves: gauges stop at their
 * maximum, counters wrap.
 */
#include "snmp/installation_scalars.h"

#include <charconv>

#include "snmp/mib_enumerations.h"
#include "view/time_text.h"

namespace tarvok::snmp {
namespace {

// Accepts the text only if all of it is decimal digits that fit: "9600" gives 9600, while "9600
// baud", an empty text or an overflow gives 0.
std::uint64_t baud_number(const std::string& text) {
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc{} && end == text.data() + text.size() ? n : 0;
}

}  // namespace

void add_installation_scalars(mib_image& image, const view::installation_view& v, std::size_t stored_faults,
                              std::uint32_t last_notification) {
  using s = installation_scalar;
  auto add = [&image](s scalar, mib_value value) { image.add(scalar_oid(scalar), std::move(value)); };
  add(s::version, text_value(v.version));
  // A start time of 0 means none is set; the empty text avoids showing the 1970 epoch as a date.
  add(s::start_time, text_value(v.started_unix_ms != 0 ? view::iso8601_local(v.started_unix_ms) : std::string()));
  add(s::redundant, truth_value(v.redundant));
  add(s::baud_rate, gauge_value(baud_number(v.baud_rate)));
  add(s::parity, integer_value(parity_number(v.parity)));
  add(s::port_name, text_value(v.port.name));
  add(s::port_up, truth_value(v.port.up));
  add(s::polling, truth_value(v.polling.runs));
  add(s::polling_pause, integer_value(pause_number(v.polling.why_not)));
  add(s::polling_pause_text, text_value(v.polling.text));
  // As a gauge this stays at 2^32-1 once the sequence passes it.
  add(s::event_number, gauge_value(v.sequence));
  add(s::frames_sent, counter_value(v.counters.frames_sent));
  add(s::answers_received, counter_value(v.counters.answers_received));
  add(s::timeouts, counter_value(v.counters.timeouts));
  add(s::faults_logged, counter_value(v.counters.faults_logged));
  add(s::stored_faults, gauge_value(stored_faults));
  add(s::last_notification, gauge_value(last_notification));
}

}  // namespace tarvok::snmp
