#include "pages/page_opening.h"

#include "input/selected_field.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/message_line.h"
#include "state/field_tables.h"

namespace tarvok::pages {

void open_page(run::session& m, screens::page_id id) {
  const run::page_description* page = run::find_page(m, id);
  if (page == nullptr || page->open == nullptr) return;
  const run::page_description* polled_before = run::polled_page(m);
  m.pos.current_screen = id;
  // Another page's rotation begins at its start; behind a page of its own the
  // status page's rotation goes on where it stood.
  if (run::polled_page(m) != polled_before) polling::restart_poll_cycle(m.sched, m.polls);
  page->open(m);
  screens::page_drawn(m.screen(), m.colours, m.message_line, page->message_frame);
}

void open_device_page(run::session& m, page_drawing draw) {
  m.screen().clear_screen();
  state::clear_shown(m.devices, run::page_shown(m)->table);
  const screens::selection selection = draw(m);
  m.pos.selected_unit = selection.unit;
  m.pos.selected_field = selection.field;
  m.edit.edit_column = 1;
  input::load_selected_field(run::fields_of(m));
  polling::restart_poll_cycle(m.sched, m.polls);
}

}  // namespace tarvok::pages
