// The metrics file from the session: written after every poll cycle and when
// a device goes silent, with row 25 saying so while writes fail.
#pragma once

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

void write_metrics(run::session& m);

}  // namespace tarvok::shell
