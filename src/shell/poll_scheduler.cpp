#include "shell/poll_scheduler.h"

#include <functional>

#include "link/poll_senders.h"
#include "screens/page_frame.h"
#include "shell/monitor.h"

namespace tarvok::shell {
namespace {

constexpr int marker_row = 24;
constexpr const char* marker = "*Polling*";
constexpr const char* marker_blank = "         ";

// Marker columns per screen (status, pre-select, comm/util); 0: no marker.
constexpr int marker_col[3][3] = {{9, 43, 69}, {0, 35, 61}, {9, 35, 61}};

using sender = void (*)(monitor&);
constexpr sender senders[3][3] = {
    {link::poll_status_switch, link::poll_status_unit_a, link::poll_status_unit_b},
    {nullptr, link::poll_preselect_unit_a, link::poll_preselect_unit_b},
    {link::poll_comm_switch, link::poll_comm_unit_a, link::poll_comm_unit_b},
};

void set_windows(schedule& s, int user_br) {
  const bool fast = user_br < 4 || user_br == 6;
  s.window_a_start = fast ? 8 : 12;
  s.window_b_start = fast ? 16 : 24;
  s.cycle_length = fast ? 24 : 36;
}

void write_marker(monitor& m, int col, const char* text) {
  if (col != 0) screens::write_at(m.screen(), marker_row, col, text);
}

int screen_index(const monitor& m) { return m.pos.current_screen - 1; }

void blank_marker(monitor& m, int unit) {
  const screens::kept_text_position keep(m.screen());
  write_marker(m, marker_col[screen_index(m)][unit], marker_blank);
}

void poll_device(monitor& m, int unit) {
  m.sched.polled_unit = unit;
  show_polling_marker(m, unit);
  senders[screen_index(m)][unit](m);
}

}  // namespace

void show_polling_marker(monitor& m, int unit) {
  const screens::kept_text_position keep(m.screen());
  const int* cols = marker_col[screen_index(m)];
  for (int other = 0; other < 3; ++other) {
    if (other != unit) write_marker(m, cols[other], marker_blank);
  }
  write_marker(m, cols[unit], marker);
}

bool run_poll_scheduler(monitor& m) {
  schedule& s = m.sched;
  set_windows(s, m.config.setup.user_br);
  const std::int64_t t = s.poll_tick;
  const bool device_screen_with_switch = m.pos.current_screen != preselect_screen;

  if (t < s.window_a_start && !s.polled[state::switch_unit]) {
    s.polled_unit = state::switch_unit;
    if (m.redundant() && device_screen_with_switch) {
      poll_device(m, state::switch_unit);
    } else {
      s.poll_tick = s.window_a_start;
      s.polled[state::switch_unit] = true;
      s.polled[state::unit_a] = false;
    }
    return true;
  }
  if (t >= s.window_a_start && !s.polled[state::unit_a]) {
    poll_device(m, state::unit_a);
    return true;
  }
  if (t >= s.window_b_start && !s.polled[state::unit_b]) {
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
  }
  if (t >= s.cycle_length) {
    s.poll_tick = 0;
    return true;
  }
  return false;
}

void restart_poll_cycle(monitor& m) {
  link::restart_poll_sequences(m);
  m.sched.polled = {false, true, true};
  m.sched.poll_tick = 0;
}

}  // namespace tarvok::shell
