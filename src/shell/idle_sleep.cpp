#include "shell/idle_sleep.h"

#include <algorithm>
#include <optional>

#include "polling/half_seconds.h"
#include "run/session.h"

namespace tarvok::shell {
namespace {

constexpr platform::Time half_second = std::chrono::milliseconds(500);

// Half-second changes until the scheduler's next turn, counting the next
// change as 1; nothing while it cannot run (a frame out, a field being
// edited, a page that polls nothing), since only input or the line ends that.
std::optional<std::int64_t> changes_until_turn(const session& m) {
  if (m.link.awaiting_response || m.edit.edit_active || !run::device_page_shown(m)) return std::nullopt;
  polling::schedule s = m.sched;
  polling::set_windows(s, m.config.setup.user_br);
  return polling::next_turn_tick(s) - s.poll_tick;
}

}  // namespace

void sleep_until_next_event(session& m, platform::Time at_latest) {
  const platform::Clock& clock = m.platform.clock;
  const platform::Time first_change = clock.next_half_second();
  platform::Time wake = at_latest;
  if (m.serial_port) wake = std::min(wake, m.serial_port->upkeep_due());
  if (const auto changes = changes_until_turn(m)) wake = std::min(wake, first_change + (*changes - 1) * half_second);
  // While a frame is out, its answer is taken whole: the port need not wake
  // the loop for every character of it. Whatever else wakes the loop first
  // (a key, the time-out) finds what had come taken in, as if it had been
  // taken character by character.
  const bool hold = m.link.awaiting_response && m.serial_port;
  if (hold) m.serial_port->hold_until_answer_end(true);
  m.platform.waiter.wait_until(wake);
  if (hold) m.serial_port->hold_until_answer_end(false);
  polling::count_changes_slept(m.sched, first_change, clock.now());
}

}  // namespace tarvok::shell
