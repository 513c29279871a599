/*
 * Reads a key and finds its owner: an extended key is looked up among the bindings first, and only
 * one without a row goes on to the page's keys, as plain keys do directly.
 */
#include "pages/key_dispatcher.h"

#include "pages/key_bindings.h"
#include "platform/terminal/keyboard.h"
#include "run/session.h"

namespace tarvok::pages {
namespace {

platform::dos_key read_dispatch_key(platform::Keyboard& keyboard) {
  const int first = keyboard.read_key();
  // A first code of 0 announces an extended key, whose scan code is the second read: 0 followed by
  // scan::up gives {true, scan::up}.
  if (first != 0) return {false, first};
  return {true, keyboard.read_key()};
}

}  // namespace

const run::key_binding* binding_for(const run::session& m, int scan_code) {
  if (const run::key_binding* shared = find_binding(shared_key_bindings(), scan_code)) return shared;
  const run::page_description* page = run::page_shown(m);
  return page != nullptr ? find_binding(page->key_rows, scan_code) : nullptr;
}

void dispatch_key(run::session& m) {
  const platform::dos_key key = read_dispatch_key(m.platform.keyboard);
  // Set for every key, even one that does nothing, so any key press restarts the patience of a
  // standing edit.
  m.edit.last_key = m.platform.clock.now();
  if (key.extended) {
    // A bound key whose condition does not hold does nothing.
    if (const run::key_binding* binding = binding_for(m, key.code)) {
      if (condition_holds(m, binding->when)) binding->act(m, key.code);
      return;
    }
  }
  const run::page_description* page = run::page_shown(m);
  if (page != nullptr && page->keys != nullptr) page->keys(m, key);
}

}  // namespace tarvok::pages
