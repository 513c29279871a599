#include "pages/field_programming.h"

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "pages/device_search.h"
#include "run/layer_contexts.h"
#include "run/session.h"

namespace tarvok::pages {

void program_selected_field(run::session& m) {
  const run::page_description* page = run::page_shown(m);
  if (page == nullptr) return;
  const input::field_context c = run::fields_of(m);
  const commands::field_target target{m.pos.selected_unit, page->table, m.pos.selected_field};
  if (commands::starts_search(m.devices, target)) {
    search_for_device(m, target.unit);  // ends the edit itself; nothing is sent from here
    input::load_selected_field(c);
    return;
  }
  const run::command_parts parts(m);
  const commands::programming_frame frame =
      commands::send_field_command(m.commands, parts.sending(), target, {commands::face::terminal, m.platform.operator_name},
                                   m.edit.restore_value);
  // A value that could not be sent is not left standing on the screen either.
  if (frame.value_put_back) {
    input::blank_field_head(c);
    input::write_field_text(c, input::selected_field_entry(c)->value, m.colours.field_colour);
  }
}

}  // namespace tarvok::pages
