/*
 * Shows a notice on the message line and removes it once its end time has passed.
 */
#include "pages/operator_notice.h"

#include <chrono>

#include "run/session.h"
#include "screens/message_line.h"

namespace tarvok::pages {
namespace {

constexpr auto notice_time = std::chrono::seconds(10);

}  // namespace

void show_operator_notice(run::session& m, std::string text) {
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::operator_notice, std::move(text));
  // A new notice replaces the old end time, so it gets its full ten seconds.
  m.notice_ends = m.platform.clock.now() + notice_time;
}

void end_due_notice(run::session& m) {
  // An empty notice_ends means no notice is standing, so repeated calls write nothing.
  if (!m.notice_ends || m.platform.clock.now() < *m.notice_ends) return;
  m.notice_ends.reset();
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::operator_notice, "");
}

}  // namespace tarvok::pages
