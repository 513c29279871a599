// Keys that "the operator" presses at chosen moments of virtual time.
#pragma once

#include <deque>
#include <string_view>

#include "platform/terminal/keyboard.h"
#include "platform/time/virtual_waiter.h"

namespace tarvok::testing {

class scripted_keys : public platform::VirtualWaiter::event_source {
 public:
  explicit scripted_keys(platform::Keyboard& keyboard) : keyboard_(keyboard) {}

  void press(platform::Time at, platform::dos_key key);
  void type(platform::Time at, std::string_view text);  // ordinary characters; "\r" is Enter

  std::optional<platform::Time> next_event() const override;
  void deliver(platform::Time now) override;

 private:
  struct timed_key {
    platform::Time at;
    platform::dos_key key;
  };
  platform::Keyboard& keyboard_;
  std::deque<timed_key> pending_;
};

}  // namespace tarvok::testing
