// What a service manager that started the program hears from it: "READY=1"
// once the first poll cycle has run, so that `systemctl start` returns when
// the installation has been polled, and "WATCHDOG=1" while the main loop turns.
#pragma once

#include <optional>

#include "platform/time/time.h"

namespace tarvok::run {
struct platform_services;
struct session;
}  // namespace tarvok::run

namespace tarvok::shell {

// Binds the services to systemd's notify socket when $NOTIFY_SOCKET names one,
// with the watchdog's interval taken from $WATCHDOG_USEC (half its limit);
// nothing otherwise.
void connect_service_manager(run::platform_services& services);

// At the end of a poll cycle: the first one tells the manager the program is ready.
void tell_cycle_ended(run::session& m);
// On every pass of the main loop: pings the watchdog once half an interval has
// passed since the last ping, so that a loop woken for other work pings without
// a wake-up of its own.
void feed_watchdog(run::session& m);
// When an idle loop must wake at the latest to ping: a whole interval after the
// last ping; none without a watchdog.
std::optional<platform::Time> watchdog_due(const run::session& m);

}  // namespace tarvok::shell
