#include "metrics/publish_metrics.h"

#include "metrics/exposition.h"
#include "run/monitor.h"
#include "screens/message_line.h"

namespace tarvok::metrics {

void publish_metrics(run::monitor& m) {
  if (!m.metrics.settings) return;
  const metrics_settings& settings = *m.metrics.settings;
  const std::string text =
      exposition_text({m.devices, m.redundant(), settings.installation, m.link.counters, m.faults_logged});
  const std::optional<platform::file_error> failure = m.platform.replace_file(settings.file, text);
  // Said while writes fail; the first write that succeeds takes it away.
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::metrics,
                       failure ? "Metrics file not written: " + failure->reason() : std::string());
}

}  // namespace tarvok::metrics
