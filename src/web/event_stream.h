// One client's event stream: where it stands in the event log, and the text
// framed for it that the connection has not taken yet. It frames lazily, one
// block at a time, so that a client far behind holds no more memory than one
// up to date; one that falls out of the log gets a resync instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "view/events.h"
#include "web/http_exchange.h"

namespace tarvok::web {

// Where a stream starts: after the number the client last saw (its
// Last-Event-ID, or ?since= for the first connection), or at the end of the
// log when it names none.
struct stream_position {
  std::optional<std::uint64_t> after;
  std::string error;  // a number that does not read
};
stream_position stream_position_of(const request& r);

class event_stream {
 public:
  event_stream(const view::event_log& log, std::optional<std::uint64_t> after);

  // Frames what is owed into `out`, at most `max` bytes; 0 when nothing is.
  std::size_t read(char* out, std::size_t max);
  void keep_alive() { comment_owed_ = true; }

  std::uint64_t position() const { return after_; }
  // Framed and not yet taken: never more than the last `max` asked and one event.
  std::size_t held() const { return pending_.size() - taken_; }

 private:
  void frame_more(std::size_t max);

  const view::event_log& log_;
  std::uint64_t after_;
  std::string pending_;
  std::size_t taken_ = 0;
  bool comment_owed_ = false;
};

// The event stream as a body for the server.
class event_stream_body : public stream_body {
 public:
  event_stream_body(const view::event_log& log, std::optional<std::uint64_t> after) : stream_(log, after) {}
  std::size_t read(char* out, std::size_t max) override { return stream_.read(out, max); }
  void keep_alive() override { stream_.keep_alive(); }

 private:
  event_stream stream_;
};

}  // namespace tarvok::web
