/*
 * Keeps one entry per open socket, and the counts serving_ and streaming_ in step with the
 * entries' flags. A deadline is set in opened, lifted by awaiting or streaming and set anew by
 * answered; take_overdue hands out those that have passed. A connection beyond the limit gets an
 * entry and a deadline too, but adds to neither count.
 */
#include "web/connection_watch.h"

#include <algorithm>

namespace tarvok::web {

connection_watch::entry* connection_watch::find(int fd) {
  const auto at = std::find_if(entries_.begin(), entries_.end(), [fd](const entry& e) { return e.fd == fd; });
  return at == entries_.end() ? nullptr : &*at;
}

const connection_watch::entry* connection_watch::find(int fd) const {
  const auto at = std::find_if(entries_.begin(), entries_.end(), [fd](const entry& e) { return e.fd == fd; });
  return at == entries_.end() ? nullptr : &*at;
}

bool connection_watch::opened(int fd, platform::Time now) {
  closed(fd);  // a number the kernel gave again, should a close have gone unseen
  const bool serve = serving_ < rules_.served;
  if (serve) ++serving_;
  entries_.push_back({fd, serve, false, now + rules_.time_limit});
  return serve;
}

void connection_watch::closed(int fd) {
  const auto at = std::find_if(entries_.begin(), entries_.end(), [fd](const entry& e) { return e.fd == fd; });
  if (at == entries_.end()) return;
  // The stream flag is tested first because a stream keeps its served flag. streaming() has
  // already taken it out of serving_, and taking it out again would wrap the unsigned count.
  if (at->stream) --streaming_;
  else if (at->served) --serving_;
  entries_.erase(at);
}

bool connection_watch::served(int fd) const {
  const entry* e = find(fd);
  return e != nullptr && e->served;
}

bool connection_watch::streaming(int fd) {
  entry* e = find(fd);
  if (e == nullptr || !e->served || streaming_ >= rules_.streams) return false;
  e->stream = true;
  e->due.reset();
  --serving_;
  ++streaming_;
  return true;
}

void connection_watch::awaiting(int fd) {
  if (entry* e = find(fd)) e->due.reset();
}

void connection_watch::answered(int fd, platform::Time now) {
  if (entry* e = find(fd)) e->due = now + rules_.time_limit;
}

std::optional<platform::Time> connection_watch::next_deadline() const {
  std::optional<platform::Time> next;
  for (const entry& e : entries_) {
    if (e.due && (!next || *e.due < *next)) next = e.due;
  }
  return next;
}

std::vector<int> connection_watch::take_overdue(platform::Time now) {
  std::vector<int> overdue;
  for (entry& e : entries_) {
    if (!e.due || *e.due > now) continue;
    overdue.push_back(e.fd);
    // Clearing the deadline is what gives each socket only once; its entry stays until closed().
    e.due.reset();
  }
  return overdue;
}

}  // namespace tarvok::web
