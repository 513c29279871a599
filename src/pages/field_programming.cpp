#include "pages/field_programming.h"

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"

namespace tarvok::pages {

void program_selected_field(const run::page_parts& p) {
  const input::field_context& c = p.fields;
  const commands::field_target target{c.pos.selected_unit, c.table, c.pos.selected_field};
  if (commands::starts_search(c.devices, target)) {
    if (p.desk.record_search(target.unit, p.from)) {
      p.search.run(target.unit);  // ends the edit itself; nothing is sent from here
    } else {
      refuse_unrecorded(p);
    }
    input::load_selected_field(c);
    return;
  }
  const commands::sending sent = p.desk.program_field(target, p.from, c.edit.restore_value);
  if (!sent.sent) {
    refuse_unrecorded(p);
    return;
  }
  // A value that could not be sent is not left standing on the screen either.
  if (sent.frame.value_put_back) {
    input::blank_field_head(c);
    input::write_field_text(c, input::selected_field_entry(c)->value, c.colours.field_colour);
  }
}

void refuse_unrecorded(const run::page_parts& p) {
  const input::field_context& c = p.fields;
  if (c.edit.edit_active) cancel_edit(c);
  screens::show_operator_notice(p.notices, "Nothing sent: " + p.desk.failure());
}

}  // namespace tarvok::pages
