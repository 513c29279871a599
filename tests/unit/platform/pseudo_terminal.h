// A pseudo-terminal for the curses display, with everything written to it
// collected until the display lets go of it. TERM names its kind while it
// lives and is put back afterwards.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace tarvok::platform {

class PseudoTerminal {
 public:
  PseudoTerminal(const char* term, int rows, int columns) {
    if (const char* previous = std::getenv("TERM")) saved_term_ = previous;
    setenv("TERM", term, 1);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    // Tabs expanded by the driver: ncurses then never moves with HT.
    termios settings{};
    tcgetattr(slave, &settings);
    settings.c_oflag = (settings.c_oflag & ~static_cast<tcflag_t>(TABDLY)) | TAB3;
    tcsetattr(slave, TCSANOW, &settings);
    in_ = fdopen(dup(slave), "r");
    out_ = fdopen(slave, "w");
    reader_ = std::thread([this] { collect(); });
  }
  ~PseudoTerminal() {
    close_slave();
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
    setenv("TERM", saved_term_.c_str(), 1);
  }

  bool ready() const { return in_ != nullptr && out_ != nullptr; }
  FILE* in() const { return in_; }
  FILE* out() const { return out_; }
  void type(const std::string& keys) const { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
  void resize(int rows, int columns) const {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // Everything written, once the slave side is closed.
  std::string output() {
    close_slave();
    if (reader_.joinable()) reader_.join();
    return written_;
  }

 private:
  void close_slave() {
    if (in_ != nullptr) fclose(in_);
    if (out_ != nullptr) fclose(out_);
    in_ = out_ = nullptr;
  }
  void collect() {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return;  // EIO once the slave is closed
      written_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  std::thread reader_;
  std::string written_;
  std::string saved_term_;
};

}  // namespace tarvok::platform
