#include "run/page_opening.h"

#include "input/selected_field.h"
#include "run/layer_contexts.h"
#include "run/page_parts.h"
#include "run/session.h"
#include "screens/message_line.h"
#include "state/field_tables.h"
#include "screens/text_drawing.h"

namespace tarvok::run {
namespace {

void open_device_page(session& m, const page_description& page) {
  screens::clear_page(m.screen());
  state::clear_shown(m.devices, page.table);
  const screens::selection selection = page.draw(m.screen(), m.colours, page.title.of(m.redundant()), m.redundant(), m.devices);
  m.pos.selected_unit = selection.unit;
  m.pos.selected_field = selection.field;
  m.edit.edit_column = 1;
  input::load_selected_field(fields_of(m));
}

}  // namespace

void open_page(session& m, screens::page_id id) {
  const page_description* page = find_page(m, id);
  if (page == nullptr || (page->open == nullptr && page->draw == nullptr)) return;
  const page_description* polled_before = polled_page(m);
  m.pos.current_screen = id;
  // Another page's rotation begins at its start, and a device page's always;
  // behind a page of its own the status page's rotation goes on where it stood.
  if (polled_page(m) != polled_before || is_device_page(*page)) polling::restart_poll_cycle(m.sched, m.polls);
  if (page->draw != nullptr) {
    open_device_page(m, *page);
  } else {
    const page_parts_of parts(m);
    page->open(parts.parts());
  }
  screens::page_drawn(m.screen(), m.colours, m.message_line, page->message_frame);
}

}  // namespace tarvok::run
