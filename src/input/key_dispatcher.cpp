#include "input/key_dispatcher.h"

#include "input/field_editing.h"
#include "platform/keyboard.h"
#include "screens/status_screen.h"
#include "shell/monitor.h"
#include "shell/poll_scheduler.h"

namespace tarvok::input {
namespace {

platform::dos_key read_dispatch_key(platform::Keyboard& keyboard) {
  const int first = keyboard.read_key();
  if (first != 0) return {false, first};
  return {true, keyboard.read_key()};
}

}  // namespace

void open_status_screen(shell::monitor& m) {
  m.screen().clear_screen();
  m.pos.current_screen = shell::status_screen;
  reset_shown_flags(m);
  const screens::selection selection =
      screens::show_status_screen(m.screen(), m.colours, m.redundant(), m.devices);
  m.pos.selected_unit = selection.unit;
  m.pos.selected_field = selection.field;
  m.edit.edit_column = 1;
  load_selected_field(m);
  shell::restart_poll_cycle(m);
}

namespace {

void dispatch_extended(shell::monitor& m, int code) {
  const int screen = m.pos.current_screen;
  switch (code) {
    case platform::scan::f1:
      if (!m.edit.edit_active && screen != shell::key_definitions_screen) open_status_screen(m);
      break;
    case platform::scan::f1 + 5:
      if (!m.edit.edit_active && screen == shell::status_screen) {
        clear_fault_latches(m);
        m.polls.clear_faults_request = true;
      }
      break;
    case platform::scan::f1 + 6:
      if (screen != shell::key_definitions_screen) m.sched.exit_request = true;
      break;
    default:
      break;  // keys of the other pages come with those pages
  }
}

}  // namespace

void dispatch_key(shell::monitor& m) {
  const platform::dos_key k = read_dispatch_key(m.platform.keyboard);
  if (k.extended) dispatch_extended(m, k.code);
}

}  // namespace tarvok::input
