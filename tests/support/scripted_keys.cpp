/*
 * Holds key presses in order of time until virtual time reaches them, when they go into the
 * keyboard; the waiter learns from next_event when the first is due.
 */
#include "scripted_keys.h"

#include <algorithm>

namespace tarvok::testing {

void scripted_keys::press(platform::Time at, platform::dos_key key) {
  // upper_bound inserts behind keys of the same time, so typed text keeps its order.
  const auto later = std::upper_bound(pending_.begin(), pending_.end(), at,
                                      [](platform::Time t, const timed_key& k) { return t < k.at; });
  pending_.insert(later, timed_key{at, key});
}

void scripted_keys::type(platform::Time at, std::string_view text) {
  for (const char ch : text) press(at, platform::dos_key{false, static_cast<unsigned char>(ch)});
}

std::optional<platform::Time> scripted_keys::next_event() const {
  if (pending_.empty()) return std::nullopt;
  return pending_.front().at;
}

void scripted_keys::deliver(platform::Time now) {
  while (!pending_.empty() && pending_.front().at <= now) {
    keyboard_.push(pending_.front().key);
    pending_.pop_front();
  }
}

}  // namespace tarvok::testing
