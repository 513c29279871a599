/*
 * Keeps the pause message in step with the edit and gives up an edit once edit_patience has passed
 * since the last key, provided no poll or answer is outstanding.
 */
#include "pages/edit_watch.h"

#include "pages/device_page_keys.h"
#include "pages/operator_notice.h"
#include "run/session.h"
#include "screens/message_line.h"

namespace tarvok::pages {
namespace {

void say_polling_paused(run::session& m, bool paused) {
  const std::string& standing = m.message_line.texts[static_cast<std::size_t>(screens::message_source::polling_paused)];
  // The standing text itself is the state, so the message line is written only when the pause
  // begins or ends.
  if (paused == !standing.empty()) return;
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::polling_paused,
                       paused ? polling_paused_text : "");
}

}  // namespace

void watch_edit(run::session& m) {
  const bool holding = run::device_page_shown(m) && m.edit.edit_active;
  say_polling_paused(m, holding);
  // A frame out for the edit is answered or times out first.
  if (!holding || m.sched.poll_outstanding || m.link.awaiting_response) return;
  if (m.platform.clock.now() - m.edit.last_key < edit_patience) return;
  cancel_edit(m);
  // holding was worked out before the edit was cancelled, so the pause message is taken down here
  // and not left to the next call.
  say_polling_paused(m, false);
  show_operator_notice(m, edit_given_up_text);
}

}  // namespace tarvok::pages
