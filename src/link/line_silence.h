// Whether anything still answers on the line: whole poll cycles in which frames went out
// and no answer of any kind came back, and when a port silent that long is worth opening
// again from its name.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/serial/serial_port.h"

namespace tarvok::link {

// One silent cycle is a glitch (a device restarting, a cable moved), two can still be the
// rack being switched off and on. With every device silent a cycle lasts its three answer
// time-outs, 8 s at the usual rates and 15 s at the slow ones, so three are past anything a
// working line does and still short of what an operator would wait.
inline constexpr int silent_cycles_before_reopening = 3;

struct line_silence {
  std::uint64_t answers_heard = 0;  // every "]" received, whatever it closed and whoever it was for
  std::uint64_t frames_at_cycle_start = 0;
  std::uint64_t answers_at_cycle_start = 0;
  bool cycle_whole = true;  // the port was in use from the cycle's start
  int silent_cycles = 0;
  bool reopened_in_silence = false;  // the port was let go since the last answer
};

// The port is gone or being opened again: the cycle under way says nothing about the line.
void port_gone(line_silence& silence);

// At the end of a poll cycle: true when the port should be let go and opened again from its
// name. A pseudo-terminal that its name still leads to is kept (reopening it reaches nothing
// new); the same tty or server is let go once in a silence (that can restart a wedged
// adapter or a half-open connection; again and again would only flash a false notice over
// an installation that is switched off); a name that leads elsewhere now is followed every
// time. `reach` is asked only once the silence is long enough.
bool reopen_after_cycle(line_silence& silence, std::uint64_t frames_sent,
                        const std::function<platform::reopening_reach()>& reach);

}  // namespace tarvok::link
