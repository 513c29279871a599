#include "shell/metrics_writing.h"

#include "metrics/publish_metrics.h"
#include "run/session.h"
#include "screens/message_line.h"

namespace tarvok::shell {

void write_metrics(run::session& m) {
  const auto message = metrics::publish_metrics(
      m.metrics, {m.devices, m.redundant(), m.link.counters, m.history.logged}, m.platform.replace_file);
  // Said while writes fail; the first write that succeeds takes it away.
  if (message) screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::metrics, *message);
  m.metrics_written = m.platform.clock.now();
}

void write_metrics_when_due(run::session& m) {
  if (!m.metrics.settings) return;
  const auto cycle = std::chrono::milliseconds(500) * m.sched.cycle_length;
  if (m.metrics_written && m.platform.clock.now() - *m.metrics_written < cycle) return;
  write_metrics(m);
}

}  // namespace tarvok::shell
