/*
 * Reads a key and routes it by table row or page. A bound key stops at its row even when the
 * condition fails: F6 away from the status page does nothing and is not offered to the page.
 */
#include "input/key_dispatcher.h"

#include "input/key_bindings.h"
#include "platform/terminal/keyboard.h"
#include "run/monitor.h"

namespace tarvok::input {
namespace {

platform::dos_key read_dispatch_key(platform::Keyboard& keyboard) {
  const int first = keyboard.read_key();
  // A first code of 0 announces an extended key; its second code must be read now, or it would
  // pass for an ordinary key next time.
  if (first != 0) return {false, first};
  return {true, keyboard.read_key()};
}

}  // namespace

void dispatch_key(run::monitor& m) {
  const platform::dos_key key = read_dispatch_key(m.platform.keyboard);
  if (key.extended) {
    if (const key_binding* binding = find_binding(key.code)) {
      if (condition_holds(m, binding->when)) binding->act(m, key.code);
      return;
    }
  }
  const run::page_description* page = run::page_shown(m);
  if (page != nullptr && page->keys != nullptr) page->keys(m, key);
}

}  // namespace tarvok::input
