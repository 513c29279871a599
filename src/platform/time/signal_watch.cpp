/*
 * Turns signals into descriptor reads: the constructor blocks them, on_ready drains the descriptor
 * into three flags, and the destructor restores the mask found at the start.
 */
#include "platform/time/signal_watch.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace tarvok::platform {

SignalWatch::SignalWatch() {
  sigemptyset(&blocked_);
  sigaddset(&blocked_, SIGTERM);
  sigaddset(&blocked_, SIGHUP);
  sigaddset(&blocked_, SIGINT);
  sigaddset(&blocked_, SIGWINCH);
  sigaddset(&blocked_, SIGQUIT);
  // Blocking comes first, since a signal left unblocked would take its default action instead of
  // waiting for the descriptor.
  pthread_sigmask(SIG_BLOCK, &blocked_, &previous_);
  fd_ = signalfd(-1, &blocked_, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
  if (fd_ >= 0) ::close(fd_);
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void SignalWatch::on_ready() {
  signalfd_siginfo info{};
  // SFD_NONBLOCK makes the read fail once nothing is pending, which ends the loop.
  while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (info.ssi_signo == SIGWINCH) {
      resized_ = true;
    } else if (info.ssi_signo == SIGHUP) {
      hung_up_ = true;
    } else {
      requested_ = true;
    }
  }
}

sigset_t SignalWatch::child_mask() {
  sigset_t none;
  sigemptyset(&none);
  return none;
}

}  // namespace tarvok::platform
