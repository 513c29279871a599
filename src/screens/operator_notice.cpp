#include "screens/operator_notice.h"

#include <chrono>

#include "screens/message_line.h"

namespace tarvok::screens {
namespace {

constexpr auto notice_time = std::chrono::seconds(10);

}  // namespace

void show_operator_notice(const notice_board& b, std::string text) {
  set_message(b.screen, b.colours, b.line, message_source::operator_notice, std::move(text));
  b.line.notice_ends = b.clock.now() + notice_time;
}

void end_due_notice(const notice_board& b) {
  if (!b.line.notice_ends || b.clock.now() < *b.line.notice_ends) return;
  b.line.notice_ends.reset();
  set_message(b.screen, b.colours, b.line, message_source::operator_notice, "");
}

}  // namespace tarvok::screens
