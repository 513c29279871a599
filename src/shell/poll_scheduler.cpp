#include "shell/poll_scheduler.h"

#include <functional>

#include "run/session.h"
#include "screens/page_frame.h"
#include "shell/metrics_writing.h"
#include "shell/port_watch.h"
#include "shell/service_notify.h"

namespace tarvok::shell {
namespace {

constexpr int marker_row = 24;
constexpr const char* marker = "*Polling*";
constexpr const char* marker_blank = "         ";

// Behind a page of its own the rotation draws nothing.
void write_marker(session& m, int col, const char* text) {
  if (col != 0 && run::polled_page_shown(m)) screens::write_at(m.screen(), marker_row, col, text);
}

// Only a polled page is scheduled.
const run::page_description& page(const session& m) { return *run::polled_page(m); }

int marker_col(const session& m, int unit) { return page(m).marker_cols[static_cast<std::size_t>(unit)]; }

void blank_marker(session& m, int unit) {
  const screens::kept_text_position keep(m.screen());
  write_marker(m, marker_col(m, unit), marker_blank);
}

void poll_device(session& m, int unit) {
  m.sched.polled_unit = unit;
  show_polling_marker(m, unit);
  page(m).senders[static_cast<std::size_t>(unit)](m);
}

}  // namespace

void show_polling_marker(session& m, int unit) {
  const screens::kept_text_position keep(m.screen());
  for (int other = 0; other < state::unit_count; ++other) {
    if (other != unit) write_marker(m, marker_col(m, other), marker_blank);
  }
  write_marker(m, marker_col(m, unit), marker);
}

bool run_poll_scheduler(session& m) {
  polling::schedule& s = m.sched;
  polling::set_windows(s, m.config.setup.user_br);
  const bool switch_polled_here = page(m).senders[state::switch_unit] != nullptr;

  switch (polling::turn_at(s, s.poll_tick)) {
    case polling::turn::switch_unit:
      s.polled_unit = state::switch_unit;
      if (m.redundant() && switch_polled_here) {
        poll_device(m, state::switch_unit);
      } else {
        s.poll_tick = s.window_a_start;
        s.polled[state::switch_unit] = true;
        s.polled[state::unit_a] = false;
      }
      return true;
    case polling::turn::unit_a:
      poll_device(m, state::unit_a);
      return true;
    case polling::turn::unit_b:
      s.polled_unit = state::unit_b;
      if (m.redundant()) {
        poll_device(m, state::unit_b);
      } else {
        s.poll_tick = s.cycle_length - 1;
        blank_marker(m, state::unit_a);
        s.polled[state::unit_b] = true;
        s.polled[state::switch_unit] = false;
      }
      return true;
    case polling::turn::cycle_end:
      s.poll_tick = 0;
      write_metrics(m);
      tell_cycle_ended(m);
      reopen_silent_port(m);
      return true;
    case polling::turn::none:
      return false;
  }
  return false;
}

}  // namespace tarvok::shell
