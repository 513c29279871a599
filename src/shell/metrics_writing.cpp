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
}

}  // namespace tarvok::shell
