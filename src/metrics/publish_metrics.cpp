/*
 * Renders the metrics text and hands it to the given file replacer, turning a failure into a
 * message. publish_metrics records the activity it publishes and activity_changed compares with
 * that record, so the latter is false until a first publish.
 */
#include "metrics/publish_metrics.h"

#include "metrics/exposition.h"

namespace tarvok::metrics {
namespace {

// Holds a view of the installation name, so the settings must outlive the result.
file_identity identity_of(const metrics_settings& settings) { return {settings.installation, TARVOK_VERSION}; }

std::string written_message(const metrics_settings& settings, const std::string& text,
                            const platform::file_replacer& replace) {
  const std::optional<platform::file_error> failure = replace(settings.file, text);
  return failure ? "Metrics file not written: " + failure->reason() : std::string();
}

}  // namespace

std::optional<std::string> publish_metrics(metrics_publisher& publisher, const installation_now& now,
                                           const platform::file_replacer& replace) {
  if (!publisher.settings) return std::nullopt;
  const metrics_settings& settings = *publisher.settings;
  // Kept even when the write fails, so a failing disk is tried once per change, not on every pass.
  publisher.published_activity = now.activity;
  return written_message(settings, exposition_text(now.view, identity_of(settings)), replace);
}

bool activity_changed(const metrics_publisher& publisher, const program_activity& now) {
  // Published with polling true and now false gives true; the next publish_metrics records the new
  // activity and ends the difference.
  return publisher.settings && publisher.published_activity && *publisher.published_activity != now;
}

std::optional<std::string> publish_stopped(const metrics_publisher& publisher, const platform::file_replacer& replace) {
  if (!publisher.settings) return std::nullopt;
  return written_message(*publisher.settings, stopped_exposition_text(identity_of(*publisher.settings)), replace);
}

}  // namespace tarvok::metrics
