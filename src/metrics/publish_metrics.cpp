#include "metrics/publish_metrics.h"

#include "metrics/exposition.h"

namespace tarvok::metrics {

std::optional<std::string> publish_metrics(const metrics_publisher& publisher, const installation_now& now,
                                           const platform::file_replacer& replace) {
  if (!publisher.settings) return std::nullopt;
  const metrics_settings& settings = *publisher.settings;
  const std::string text =
      exposition_text({now.devices, now.redundant, settings.installation, now.exchanges, now.faults_logged});
  const std::optional<platform::file_error> failure = replace(settings.file, text);
  return failure ? "Metrics file not written: " + failure->reason() : std::string();
}

}  // namespace tarvok::metrics
