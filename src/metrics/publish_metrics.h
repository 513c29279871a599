// Writes the metrics file after a poll cycle and when a device goes silent.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::metrics {

// Replaces the metrics file with the state of now, when --metrics named one.
// A failed write never stops the program: the page's message line says why
// (once, while the failure lasts), and the next call tries again; a write
// that succeeds again takes the message away.
void publish_metrics(run::monitor& m);

}  // namespace tarvok::metrics
