/*
 * Decides when the metrics file is rewritten and reports how the writing goes. The main loop calls
 * in on each pass, for a change of activity and for a due time, and the scheduler calls in at the
 * end of a cycle. These paths meet in write_metrics, which refreshes the view, publishes, and
 * records the time from which the next write is reckoned.
 */
#include "shell/metrics_writing.h"

#include "metrics/exposition.h"
#include "metrics/publish_metrics.h"
#include "polling/half_seconds.h"
#include "run/session.h"
#include "screens/message_line.h"
#include "shell/event_report.h"
#include "shell/view_refresh.h"

namespace tarvok::shell {

metrics::program_activity activity_of(const run::session& m) {
  const view::polling_view polling = polling_of(m);
  // A pause caused by a lost port still counts as polling, so the loss shows in port_up alone.
  return {.port_up = !m.link.port_lost, .polling = polling.runs || polling.why_not == view::pause_reason::port_lost};
}

namespace {

// A service has no row 25: its log hears when writes start failing and when they work again.
void tell_metrics_change(run::session& m, const std::string& message) {
  // Called before set_message, so the row still holds the previous message and a repeated failure
  // is logged once.
  if (message == m.message_line.texts[static_cast<std::size_t>(screens::message_source::metrics)]) return;
  const std::string file = m.metrics.settings->file.string();
  if (message.empty()) tell(m, platform::priority::info, file + ": written again");
  else tell(m, platform::priority::warning, file + ": " + message);
}

}  // namespace

void write_metrics(run::session& m) {
  refresh_view(m);  // the file tells of now, a device marked silent this very pass included
  const auto message = metrics::publish_metrics(m.metrics, {m.view, activity_of(m)}, m.platform.replace_file);
  // Said while writes fail; the first write that succeeds takes it away.
  if (message) {
    tell_metrics_change(m, *message);
    screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::metrics, *message);
  }
  // Stamped after a failed write too, which puts the retry a cycle later instead of on the next
  // pass.
  m.metrics_written = m.platform.clock.now();
}

std::string exposition_now(const run::session& m, std::string_view installation) {
  return metrics::exposition_text(m.view, {installation, TARVOK_VERSION});
}

std::optional<platform::Time> metrics_due(const run::session& m) {
  if (!m.metrics.settings || !m.metrics_written) return std::nullopt;
  // cycle_length counts half-seconds: 24 of them make the next write due 12 seconds after the
  // last.
  return *m.metrics_written + polling::half_second * m.sched.cycle_length;
}

void write_metrics_when_due(run::session& m) {
  if (!m.metrics.settings) return;
  // Before the first write there is no due time, and the test falls through to write at once.
  if (const auto due = metrics_due(m); due && m.platform.clock.now() < *due) return;
  write_metrics(m);
}

void write_metrics_if_activity_changed(run::session& m) {
  if (metrics::activity_changed(m.metrics, activity_of(m))) write_metrics(m);
}

void write_stopped_metrics(run::session& m) {
  const auto message = metrics::publish_stopped(m.metrics, m.platform.replace_file);
  // An empty message means writing works again, which needs no line at exit.
  if (message && !message->empty()) {
    platform::write_line(m.platform.err, platform::priority::warning, m.metrics.settings->file.string() + ": " + *message);
  }
}

}  // namespace tarvok::shell
