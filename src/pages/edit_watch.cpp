#include "pages/edit_watch.h"

#include "pages/device_page_keys.h"
#include "screens/message_line.h"

namespace tarvok::pages {
namespace {

void say_polling_paused(const screens::notice_board& b, bool paused) {
  const std::string& standing = b.line.texts[static_cast<std::size_t>(screens::message_source::polling_paused)];
  if (paused == !standing.empty()) return;
  screens::set_message(b.screen, b.colours, b.line, screens::message_source::polling_paused,
                       paused ? polling_paused_text : "");
}

}  // namespace

std::optional<platform::Time> edit_gives_up_at(const input::edit_state& edit) {
  if (!edit.edit_active) return std::nullopt;
  return edit.last_key + edit_patience;
}

// The question of a second Enter goes with the edit it asked in.
void end_question(const input::field_context& c, const screens::notice_board& b) {
  const std::string& standing = b.line.texts[static_cast<std::size_t>(screens::message_source::confirmation)];
  if (!standing.empty() && !c.edit.asked.asked) {
    screens::set_message(b.screen, b.colours, b.line, screens::message_source::confirmation, "");
  }
}

void watch_edit(const input::field_context& c, const screens::notice_board& notices, bool on_device_page,
                bool exchange_out) {
  end_question(c, notices);
  const bool holding = on_device_page && c.edit.edit_active;
  say_polling_paused(notices, holding);
  if (!holding || exchange_out) return;
  if (notices.clock.now() < *edit_gives_up_at(c.edit)) return;
  cancel_edit(c);
  say_polling_paused(notices, false);
  screens::show_operator_notice(notices, edit_given_up_text);
}

}  // namespace tarvok::pages
