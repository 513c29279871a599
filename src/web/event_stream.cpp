#include "web/event_stream.h"

#include <algorithm>
#include <cstring>

#include "web/sse_framing.h"
#include "web/whole_number.h"

namespace tarvok::web {

stream_position stream_position_of(const request& r) {
  // A reconnecting EventSource sends the last id it saw; that wins over the
  // ?since= of the page's first connection, which its URL still carries.
  for (const auto& given : {r.header("Last-Event-ID"), r.argument("since")}) {
    if (!given) continue;
    const auto n = whole_number(*given);
    if (!n) return {std::nullopt, "an event number is digits, not '" + std::string(*given) + "'"};
    return {n, {}};
  }
  return {};
}

event_stream::event_stream(const view::event_log& log, std::optional<std::uint64_t> after)
    : log_(log), after_(after.value_or(log.last_sequence())), pending_(opening_frame()) {}

void event_stream::frame_more(std::size_t max) {
  if (comment_owed_) {
    pending_ += keep_alive_frame();
    comment_owed_ = false;
  }
  // Missed events that are gone, or a number from an earlier run.
  if (after_ > log_.last_sequence() || after_ + 1 < log_.first_kept()) {
    after_ = log_.last_sequence();
    pending_ += resync_frame(after_);
  }
  while (pending_.size() < max) {
    const view::event* next = log_.find(after_ + 1);
    if (next == nullptr) break;
    pending_ += event_frame(*next);
    after_ = next->sequence;
  }
}

std::size_t event_stream::read(char* out, std::size_t max) {
  if (taken_ == pending_.size()) {
    pending_.clear();
    taken_ = 0;
    frame_more(max);
  }
  const std::size_t n = std::min(max, pending_.size() - taken_);
  std::memcpy(out, pending_.data() + taken_, n);
  taken_ += n;
  // A stream waits far longer than it sends: it holds no block while it waits.
  if (taken_ == pending_.size()) {
    std::string().swap(pending_);
    taken_ = 0;
  }
  return n;
}

}  // namespace tarvok::web
