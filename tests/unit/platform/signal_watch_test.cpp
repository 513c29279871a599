#include <poll.h>

#include <gtest/gtest.h>

#include <csignal>

#include "platform/time/signal_watch.h"

namespace tarvok::platform {
namespace {

// Raised in this thread, where the watch blocks it: read from the descriptor.
void raise_and_read(SignalWatch& watch, int signal) {
  ASSERT_EQ(::raise(signal), 0);
  pollfd ready{watch.fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&ready, 1, 5000), 1) << "signal " << signal << " not on the descriptor";
  watch.on_ready();
}

// A new window size is news for the display, not a request to end.
TEST(PlatformSignalWatch, AWindowChangeIsAResizeNoticeAndATerminationAStopRequest) {
  SignalWatch watch;
  raise_and_read(watch, SIGWINCH);
  EXPECT_FALSE(watch.requested());
  EXPECT_TRUE(watch.take_resize());
  EXPECT_FALSE(watch.take_resize()) << "one notice per change";

  raise_and_read(watch, SIGTERM);
  EXPECT_TRUE(watch.requested());
  EXPECT_FALSE(watch.take_resize());
}

// SIGHUP asks a daemon to reopen its files: once per signal, never an end.
TEST(PlatformSignalWatch, AHangupIsAReopenNoticeNeverAStopRequest) {
  SignalWatch watch;
  raise_and_read(watch, SIGHUP);
  EXPECT_FALSE(watch.requested());
  EXPECT_TRUE(watch.take_hangup());
  EXPECT_FALSE(watch.take_hangup()) << "one notice per signal";
  EXPECT_FALSE(watch.take_resize());

  for (const int ending : {SIGINT, SIGQUIT}) {
    SignalWatch other;
    raise_and_read(other, ending);
    EXPECT_TRUE(other.requested()) << ending;
    EXPECT_FALSE(other.take_hangup()) << ending;
  }
}

}  // namespace
}  // namespace tarvok::platform
