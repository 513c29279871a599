/*
 * Builds and sends one frame for the edited field: begin, the page's command, a carriage return,
 * then send.
 */
#include "pages/field_programming.h"

#include "input/field_editing.h"
#include "run/device_line.h"
#include "run/session.h"

namespace tarvok::pages {

void program_selected_field(run::session& m) {
  const run::page_description* page = run::page_shown(m);
  if (page == nullptr) return;
  if (page->program == nullptr) {
    input::end_edit(m.edit);  // nothing can confirm it
    return;
  }
  run::begin_frame(m, m.pos.selected_unit);
  // On false the begun frame is not sent and poll_outstanding is not set, as when Acquire Comm? is
  // set to YES and a search runs instead.
  if (!page->program(m)) return;
  m.link.command_frame += '\r';
  m.sched.poll_outstanding = true;
  run::send_frame(m, m.pos.selected_unit);
}

}  // namespace tarvok::pages
