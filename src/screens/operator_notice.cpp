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

std::optional<platform::Time> notice_due(const message_line_state& line) { return line.notice_ends; }

void end_due_notice(const notice_board& b) {
  const std::optional<platform::Time> due = notice_due(b.line);
  if (!due || b.clock.now() < *due) return;
  b.line.notice_ends.reset();
  set_message(b.screen, b.colours, b.line, message_source::operator_notice, "");
}

}  // namespace tarvok::screens
