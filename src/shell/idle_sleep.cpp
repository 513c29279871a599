#include "shell/idle_sleep.h"

#include <algorithm>
#include <optional>

#include "pages/edit_watch.h"
#include "polling/half_seconds.h"
#include "run/page.h"
#include "run/session.h"
#include "screens/message_line.h"
#include "screens/operator_notice.h"
#include "shell/metrics_writing.h"
#include "shell/service_notify.h"

namespace tarvok::shell {
namespace {

using polling::half_second;

// Half-second changes until the scheduler's next turn, counting the next
// change as 1; nothing while it cannot run (a frame out, a field being
// edited, a page that owns the line), since only input or the line ends that.
std::optional<std::int64_t> changes_until_turn(const session& m) {
  if (m.link.awaiting_response || m.edit.edit_active || run::polled_page(m) == nullptr) return std::nullopt;
  polling::schedule s = m.sched;
  polling::set_windows(s, m.config.setup.user_br);
  return polling::next_turn_tick(s) - s.poll_tick;
}

// What the pass watches by the clock besides the turns, each due when its own
// watch says: an edit left alone, a notice's end, the metrics file, the
// service manager's watchdog, the port's upkeep, the files' messages taking turns.
platform::Time next_watched_time(const session& m, platform::Time first_change) {
  platform::Time wake = platform::no_deadline;
  for (const std::optional<platform::Time> due : {pages::edit_gives_up_at(m.edit), screens::notice_due(m.message_line),
                                                   metrics_due(m), watchdog_due(m)}) {
    if (due) wake = std::min(wake, *due);
  }
  if (m.serial_port) wake = std::min(wake, m.serial_port->upkeep_due());
  if (screens::messages_take_turns(m.message_line)) wake = std::min(wake, first_change);
  return wake;
}

}  // namespace

void sleep_until_next_event(session& m, platform::Time at_latest) {
  const platform::Clock& clock = m.platform.clock;
  const platform::Time first_change = clock.next_half_second();
  platform::Time wake = std::min(at_latest, next_watched_time(m, first_change));
  if (const auto changes = changes_until_turn(m)) wake = std::min(wake, first_change + (*changes - 1) * half_second);
  // While a frame is out, its answer is taken whole: the port need not wake
  // the loop for every character of it. Whatever else wakes the loop first
  // (a key, the time-out) finds what had come taken in, as if it had been
  // taken character by character.
  const bool hold = m.link.awaiting_response && m.serial_port;
  if (hold) m.serial_port->hold_until_answer_end(true);
  m.platform.waiter.wait_until(wake);
  if (hold) m.serial_port->hold_until_answer_end(false);
  const std::int64_t slept = polling::count_changes_slept(m.sched, first_change, clock.now());
  // The files' messages take their turns by the same changes.
  for (std::int64_t i = 0; i < slept; ++i) screens::message_half_second(m.screen(), m.colours, m.message_line);
}

}  // namespace tarvok::shell
