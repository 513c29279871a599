/*
 * Sends the selected field's programming command: the page shown fills the frame begun for the
 * selected unit, and a carriage return closes it.
 */
#include "input/programming.h"

#include "input/field_editing.h"
#include "run/exchange.h"
#include "run/monitor.h"

namespace tarvok::input {

void program_selected_field(run::monitor& m) {
  const run::page_description* page = run::page_shown(m);
  if (page == nullptr) return;
  if (page->program == nullptr) {
    end_edit(m);  // nothing can confirm it
    return;
  }
  run::begin_frame(m, m.pos.selected_unit);
  // When the page declines, nothing is sent and no answer is awaited.
  if (!page->program(m)) return;
  m.link.command_frame += '\r';
  m.sched.poll_outstanding = true;
  run::send_frame(m);
}

}  // namespace tarvok::input
