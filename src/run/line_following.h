// The PC's side of the line follows a device that has just changed its own:
// the new settings hold for the rest of the run (tarvok.ini keeps the ones
// it was started with).
#pragma once

#include <string_view>

namespace tarvok::run {
struct monitor;

// Index 0 to 2 of a parity answer ("EV", "OD", "NO"); -1 for any other text.
int parity_index(std::string_view parity);

// The port, `baud_text` and `user_br` take the rate; false (and nothing
// changes) when the text names no rate.
bool follow_baud_rate(monitor& m, std::string_view rate);
// The port and `user_ps` take the parity, at the rate of `baud_text`; false
// (and nothing changes) for an index that names no parity.
bool follow_parity(monitor& m, int user_ps);

}  // namespace tarvok::run
