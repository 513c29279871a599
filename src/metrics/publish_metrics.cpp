#include "metrics/publish_metrics.h"

#include "metrics/exposition.h"
#include "run/monitor.h"
#include "screens/message_line.h"

namespace tarvok::metrics {
namespace {

bool standing(const platform::Screen& screen, std::string_view message) {
  const std::string_view shown = message.substr(0, screens::message_width);
  return screen.text_at(screens::message_row, screens::message_col, static_cast<int>(shown.size())) == shown;
}

// Said when writes start to fail (or fail for another reason), and again when
// a page change has erased it; taken away by the first write that succeeds.
void report(run::monitor& m, const std::optional<std::string>& error) {
  metrics_publisher& p = m.metrics;
  if (!error) {
    if (p.failure && standing(m.screen(), *p.failure)) screens::clear_message(m.screen(), m.colours);
    p.failure.reset();
    return;
  }
  const std::string message = "Metrics file not written: " + *error;
  if (message != p.failure || !standing(m.screen(), message)) screens::show_message(m.screen(), m.colours, message);
  p.failure = message;
}

}  // namespace

void publish_metrics(run::monitor& m) {
  if (!m.metrics.settings) return;
  const metrics_settings& settings = *m.metrics.settings;
  const std::string text =
      exposition_text({m.devices, m.redundant(), settings.installation, m.link.counters, m.faults_logged});
  const std::optional<platform::file_error> failure = m.platform.replace_file(settings.file, text);
  report(m, failure ? std::optional<std::string>(failure->reason()) : std::nullopt);
}

}  // namespace tarvok::metrics
