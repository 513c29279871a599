// The rules the server keeps its connections to, apart from the library:
// at most `served` connections at once for requests (the ones beyond are
// answered 503 and closed), and each request received and answered within
// the time limit of the connection being ready for it, so that neither an
// idle client nor one that sends or reads a byte at a time holds a connection
// for longer. An event stream is meant to stay: once open it leaves the
// served ones for a count of its own, `streams` at most, and is bound by its
// head's time only. A request whose response waits for a device has no
// deadline while it waits.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/time/time.h"

namespace tarvok::web {

struct connection_rules {
  std::size_t served = 64;
  std::size_t streams = 128;
  platform::Time time_limit = std::chrono::seconds(30);
};

class connection_watch {
 public:
  explicit connection_watch(connection_rules rules) : rules_(rules) {}

  // A new connection (its socket): true when it is served, false when it is one too many.
  bool opened(int fd, platform::Time now);
  void closed(int fd);
  bool served(int fd) const;
  // Its request is an event stream: false when there are as many as allowed;
  // otherwise it no longer counts among the served, and has no deadline.
  bool streaming(int fd);
  // Its response comes later (a command waiting for its device): no deadline
  // until it is answered; the face bounds the wait itself.
  void awaiting(int fd);
  // Its request is answered: the next one is due within the time limit.
  void answered(int fd, platform::Time now);

  std::optional<platform::Time> next_deadline() const;
  // The connections past their deadline, each given once: the server drops them.
  std::vector<int> take_overdue(platform::Time now);
  std::size_t open() const { return entries_.size(); }

 private:
  struct entry {
    int fd;
    bool served;
    bool stream = false;
    std::optional<platform::Time> due;
  };
  entry* find(int fd);
  const entry* find(int fd) const;

  connection_rules rules_;
  std::size_t serving_ = 0;
  std::size_t streaming_ = 0;
  std::vector<entry> entries_;  // a few dozen at most
};

}  // namespace tarvok::web
