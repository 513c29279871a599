/*
 * Opens pages in a fixed order: `open_page` finds the page and runs its own `open`, and the
 * message line is told of the new drawing only afterwards.
 */
#include "input/page_opening.h"

#include "input/field_editing.h"
#include "run/monitor.h"
#include "run/page.h"
#include "screens/message_line.h"
#include "run/selected_field.h"

namespace tarvok::input {

void open_device_page(run::monitor& m, run::page_id id, page_drawing draw) {
  m.screen().clear_screen();
  m.pos.current_screen = id;
  reset_shown_flags(m);
  const screens::selection selection = draw(m);
  // The selection has to be in place before the field is loaded, and polling restarts last, on a
  // page fully set up.
  m.pos.selected_unit = selection.unit;
  m.pos.selected_field = selection.field;
  m.edit.edit_column = 1;
  run::load_selected_field(m);
  run::restart_poll_cycle(m.sched, m.polls);
}

void open_page(run::monitor& m, run::page_id id) {
  const run::page_description* page = run::find_page(m, id);
  if (page == nullptr || page->open == nullptr) return;
  page->open(m);
  screens::page_drawn(m.screen(), m.colours, m.message_line, run::is_device_page(*page));
}

}  // namespace tarvok::input
