#include "shell/service_notify.h"

#include <systemd/sd-daemon.h>

#include <cstdint>
#include <cstdlib>

#include "run/session.h"

namespace tarvok::shell {

void connect_service_manager(run::platform_services& services) {
  if (std::getenv("NOTIFY_SOCKET") == nullptr) return;
  // The socket stays in the environment for the later calls; tarvok-sim, the
  // only program started from here, never speaks to it.
  services.tell_service_manager = [](const char* state) { sd_notify(0, state); };
  std::uint64_t limit = 0;
  // The watchdog's variables are taken away: they are this process's, not a child's.
  if (sd_watchdog_enabled(1, &limit) > 0 && limit > 0) {
    services.watchdog_interval = std::chrono::microseconds(limit / 2);
  }
}

void tell_cycle_ended(run::session& m) {
  if (m.service_ready || !m.platform.tell_service_manager) return;
  m.platform.tell_service_manager("READY=1");
  m.service_ready = true;
}

void feed_watchdog(run::session& m) {
  const std::optional<platform::Time>& interval = m.platform.watchdog_interval;
  if (!interval || !m.platform.tell_service_manager) return;
  const platform::Time now = m.platform.clock.now();
  if (m.watchdog_fed && now < *m.watchdog_fed + *interval / 2) return;
  m.platform.tell_service_manager("WATCHDOG=1");
  m.watchdog_fed = now;
}

std::optional<platform::Time> watchdog_due(const run::session& m) {
  if (!m.platform.watchdog_interval || !m.watchdog_fed) return std::nullopt;
  return *m.watchdog_fed + *m.platform.watchdog_interval;
}

}  // namespace tarvok::shell
