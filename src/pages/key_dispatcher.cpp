/*
 * Looks up an extended key in the shared rows and then in the shown page's rows, and hands what no
 * row claims to the page's own handler. With no page shown, only the shared rows can act.
 */
#include "pages/key_dispatcher.h"

#include "pages/key_bindings.h"

namespace tarvok::pages {

const run::key_binding* binding_for(const run::page_description* shown, int scan_code) {
  if (const run::key_binding* shared = find_binding(shared_key_bindings(), scan_code)) return shared;
  return shown != nullptr ? find_binding(shown->key_rows, scan_code) : nullptr;
}

void dispatch_key(const run::page_parts& p, const run::page_description* shown, platform::dos_key key) {
  if (key.extended) {
    // A bound key whose condition does not hold does nothing.
    if (const run::key_binding* binding = binding_for(shown, key.code)) {
      // A field edit or a terminal selection under way makes the page not idle.
      const bool idle = !p.fields.edit.edit_active && !p.terminal.terminal.selecting();
      if (condition_holds(p.fields.pos.current_screen, idle, binding->when)) binding->act(p, key.code);
      return;
    }
  }
  if (shown != nullptr && shown->keys != nullptr) shown->keys(p, key);
}

}  // namespace tarvok::pages
