/*
 * Opens a pseudo-terminal and drains its master end on a thread, so what is drawn on the slave
 * collects in memory until it is taken. The reader and the caller share the collected bytes and
 * the time of the last arrival under one mutex. A byte down the stop pipe ends the thread, which
 * has to be joined before the descriptors are closed.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvok::bench {

pty_terminal::pty_terminal(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  if (::pipe(stop_pipe_) != 0) throw std::runtime_error("pipe failed");
  in_ = ::fdopen(slave_, "r");
  // The duplicate gives each stream its own descriptor, so the two fclose calls do not close the
  // same one twice.
  out_ = ::fdopen(::dup(slave_), "w");
  if (in_ == nullptr || out_ == nullptr) throw std::runtime_error("fdopen on the pty failed");
  reader_ = std::thread([this] { drain(); });
}

pty_terminal::~pty_terminal() {
  const char stop = 1;
  (void)!::write(stop_pipe_[1], &stop, 1);
  reader_.join();
  std::fclose(out_);
  std::fclose(in_);
  ::close(master_);
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

// Never lets the pty's buffer fill: a full one would block the renderer.
void pty_terminal::drain() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    const std::lock_guard lock(mutex_);
    received_.append(buffer, static_cast<std::size_t>(n));
    last_arrival_ = clock::now();
  }
}

std::string pty_terminal::take(std::chrono::milliseconds quiet) {
  const clock::time_point asked = clock::now();
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      // Counts from the later of the call and the last byte: with a quiet of 3 ms, a byte 2 ms
      // after the call moves the return to about 5 ms.
      const clock::time_point since = std::max(asked, last_arrival_);
      if (clock::now() - since >= quiet) return std::exchange(received_, {});
    }
    // Sleeps with the mutex released, so the reader can go on appending.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace tarvok::bench
