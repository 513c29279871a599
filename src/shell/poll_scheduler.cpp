/*
 * Shares the serial line among the units by finding whose turn the current tick falls in. A unit's
 * turn goes through poll_device, which marks the unit on screen, picks its next read and sends it;
 * the end of a cycle resets the tick and does the periodic work. The fault sweep and the
 * pre-select re-read bypass the turns, and the main loop tries them first. Each path sets
 * poll_outstanding before it sends, which makes keys wait. The scheduler needs a polled page, so
 * the caller must check that polled_page is not null.
 */
#include "shell/poll_scheduler.h"

#include "polling/half_seconds.h"
#include "polling/reads_out_of_turn.h"
#include "run/layer_contexts.h"

#include <functional>

#include "commands/pending_reads.h"
#include "devices/unit_slots.h"
#include "polling/poll_turns.h"
#include "run/device_line.h"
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
  // Column 0 stands for a page without a marker for that unit.
  if (col != 0 && run::polled_page_shown(m)) screens::write_at(m.screen(), marker_row, col, text);
}

// Only a polled page is scheduled.
const run::page_description& page(const session& m) { return *run::polled_page(m); }

int marker_col(const session& m, int unit) { return page(m).marker_cols[static_cast<std::size_t>(unit)]; }

void blank_marker(session& m, int unit) {
  const screens::kept_text_position keep(m.screen());
  write_marker(m, marker_col(m, unit), marker_blank);
}

// The page's rotation is a pointer to member: it selects one of the sequences held by the unit's
// device type.
const devices::poll_sequence& sequence(const session& m, int unit) { return devices::type_of(unit).*page(m).rotation; }

// A unit that shares an address is marked, not polled.
void mark_duplicate_address(session& m, int unit) {
  m.devices.units[static_cast<std::size_t>(unit)].no_comm = true;
  if (run::polled_page_shown(m)) screens::write_status_alert(m.screen(), m.colours, unit, "Duplicate Address");
}

// Takes one step of the unit's sequence. It can end without a frame, on a duplicate address or
// when the step has nothing to send, and poll_outstanding is then left as it was.
void poll_device(session& m, int unit) {
  m.sched.polled_unit = unit;
  show_polling_marker(m, unit);
  const devices::poll_sequence& polls = sequence(m, unit);
  const polling::turn_step step = polling::next_poll({m.sched, m.polls, m.devices, m.edit.edit_hold}, polls, unit);
  // Only a sequence that checks for duplicates may update the flag; under the others the last
  // finding stands.
  if (polls.skips_duplicate_address) m.devices.units[static_cast<std::size_t>(unit)].duplicate_address = step.duplicate_address;
  if (step.duplicate_address) {
    mark_duplicate_address(m, unit);
    return;
  }
  m.sched.request_screen = page(m).id;
  if (step.send == link::request::none) return;
  m.sched.poll_outstanding = true;
  run::send_request(m, step.send);
}

}  // namespace

void poll_fault_sweep(session& m) {
  m.sched.request_screen = screens::page_id::status;
  const link::request read = polling::next_fault_sweep_read(m.sched, m.polls, m.devices, m.redundant());
  // With nothing to read, poll_outstanding must not be set, as no answer would come to end the
  // exchange.
  if (read == link::request::none) return;
  m.sched.poll_outstanding = true;
  run::send_request(m, read);
}

// Holds the main loop for two half-seconds, one second in all, and builds the request only after
// that wait.
void poll_pacos_reread(session& m) {
  // A stop request cut the wait short; the main loop ends the program next.
  polling::wait_half_seconds(m.sched, run::beat_of(m), 2);
  m.sched.request_screen = screens::page_id::status;
  m.sched.poll_outstanding = true;
  run::send_request(m, polling::pacos_reread_request(m.sched, m.polls));
}

void show_polling_marker(session& m, int unit) {
  const screens::kept_text_position keep(m.screen());
  // The blanks go first, so the marker survives even where two units share a column.
  for (int other = 0; other < state::unit_count; ++other) {
    if (other != unit) write_marker(m, marker_col(m, other), marker_blank);
  }
  write_marker(m, marker_col(m, unit), marker);
}

bool run_poll_scheduler(session& m) {
  polling::schedule& s = m.sched;
  polling::set_windows(s, m.config.setup.user_br);
  // A page whose sequence for the switch unit is empty skips that turn, just as a single unit
  // does.
  const bool switch_polled_here = !sequence(m, state::switch_unit).steps.empty();

  switch (polling::turn_at(s, s.poll_tick)) {
    case polling::turn::switch_unit:
      s.polled_unit = state::switch_unit;
      if (m.redundant() && switch_polled_here) {
        poll_device(m, state::switch_unit);
      } else {
        // Skipping moves the tick straight to unit A's window, for example from 2 to 8 when the
        // window starts at 8. The flags are set as if the switch unit had been polled, with unit A
        // still to come.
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
        // Jumps to the last tick of the cycle, 23 for a length of 24. Unit A's marker is blanked
        // here because no poll of unit B follows to do it, and the switch unit's flag is cleared
        // for the next cycle.
        s.poll_tick = s.cycle_length - 1;
        blank_marker(m, state::unit_a);
        s.polled[state::unit_b] = true;
        s.polled[state::switch_unit] = false;
      }
      return true;
    case polling::turn::cycle_end:
      // Reads are closed before the metrics are written, and a silent port is let go last, so the
      // file describes the cycle just ended and not the port being reopened.
      s.poll_tick = 0;
      commands::end_read_cycle(m.commands, {m.audit, m.events, m.platform.clock}, m.devices);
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
