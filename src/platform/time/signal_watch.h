// SIGTERM, SIGINT and SIGQUIT as input: they are blocked and read from a
// descriptor, so the program ends through its own shutdown, never with the
// user's terminal left in raw mode or the fault history unsaved. SIGQUIT
// (Ctrl-\ on the terminal) would otherwise dump core. SIGHUP never ends it: a
// daemon takes it as "reopen your log files" (logrotate's postrotate sends it),
// and a terminal that really hung up is seen on the terminal itself. SIGWINCH
// the same way: the terminal's size is asked after it changed, not before
// every update.
#pragma once

#include <csignal>
#include <utility>

namespace tarvok::platform {

class SignalWatch {
 public:
  SignalWatch();   // blocks the five signals for this thread and its children-to-be
  ~SignalWatch();  // unblocks them again
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  int fd() const { return fd_; }
  void on_ready();  // reads what arrived
  bool requested() const { return requested_; }
  // True once for every time the terminal's size changed since the last call.
  bool take_resize() { return std::exchange(resized_, false); }
  // True once when SIGHUP came since the last call.
  bool take_hangup() { return std::exchange(hung_up_, false); }
  // The signal mask a child process should start with (nothing blocked).
  static sigset_t child_mask();

 private:
  int fd_ = -1;
  sigset_t blocked_{};
  sigset_t previous_{};
  bool requested_ = false;
  bool resized_ = false;
  bool hung_up_ = false;
};

}  // namespace tarvok::platform
