// `tarvok --demo`: a folder of its own and a simulated installation on a
// pseudo-terminal, so a new user sees the whole system without hardware.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tarvok::shell {

// $XDG_DATA_HOME/tarvok/demo, else ~/.local/share/tarvok/demo, else ./tarvok-demo.
std::filesystem::path demo_folder();

// Creates the folder when missing and seeds tarvok.ini for the simulator's
// default redundant installation (address 10, COM1, 9600 baud, even parity)
// when it has none. Returns an error text on failure.
std::optional<std::string> prepare_demo_folder(const std::filesystem::path& folder);

class simulated_installation {
 public:
  // Starts `simulator` --pty with its standard input on the folder's
  // "sim-control" FIFO (echo commands into it) and its messages in "sim.log".
  // The FIFO is made anew at the start and removed at the end; a folder whose
  // FIFO has a reader already runs a demo, and is refused.
  static std::optional<simulated_installation> start(const std::filesystem::path& simulator,
                                                     const std::filesystem::path& folder, std::string& error);
  simulated_installation(simulated_installation&& other) noexcept;
  simulated_installation& operator=(simulated_installation&&) = delete;
  // Ends the simulator: SIGTERM, and SIGKILL for one that has not gone
  // within end_grace_ms, so leaving the demo never hangs on it.
  ~simulated_installation();

  static constexpr int end_grace_ms = 500;

  const std::string& pty_path() const { return pty_path_; }
  pid_t pid() const { return pid_; }

  // The simulator's replies after its first line arrive here (-1 once it has
  // closed its output). A pipe holds only 64 KiB: the owner's wait loop must
  // call forward_output() whenever it is readable, or the simulator stalls.
  int output_fd() const { return output_fd_; }
  // Appends what the simulator has written to sim.log; never blocks.
  void forward_output();

 private:
  simulated_installation() = default;
  void wait_for_end();

  pid_t pid_ = -1;
  int output_fd_ = -1;
  int control_fd_ = -1;
  int log_fd_ = -1;
  std::string pty_path_;
  std::filesystem::path control_path_;
};

}  // namespace tarvok::shell
