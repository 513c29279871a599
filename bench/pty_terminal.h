// A pseudo-terminal for a renderer under measurement: the slave end is what a
// CursesDisplay draws on, the master end is drained by a thread that keeps
// every byte a terminal emulator would have received.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace tarvok::bench {

class pty_terminal {
 public:
  pty_terminal(int rows, int columns);  // throws std::runtime_error when no pty can be had
  ~pty_terminal();
  pty_terminal(const pty_terminal&) = delete;
  pty_terminal& operator=(const pty_terminal&) = delete;

  FILE* in() const { return in_; }
  FILE* out() const { return out_; }

  // What arrived so far, once nothing more has come for `quiet` from now on
  // (bytes written just before the call are still on their way through the kernel).
  std::string take(std::chrono::milliseconds quiet);

 private:
  using clock = std::chrono::steady_clock;
  void drain();

  int master_ = -1;
  int slave_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int stop_pipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::string received_;
  clock::time_point last_arrival_{};
  std::thread reader_;
};

}  // namespace tarvok::bench
