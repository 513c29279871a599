// `tarvok-sim --demo-command TEXT`: one control command for the simulator of a
// running `tarvok --demo`, through the demo folder's sim-control FIFO.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace simprog {

// The folder tarvok --demo works in, found as tarvok finds it:
// $XDG_DATA_HOME/tarvok/demo, else ~/.local/share/tarvok/demo, else ./tarvok-demo.
std::filesystem::path demo_folder();

struct demo_reply {
  std::string reply;                 // the simulator's, as it wrote it to sim.log
  std::optional<std::string> error;  // the command did not reach it, or no reply came
};

// Writes the command into the folder's FIFO without ever waiting there (no
// demo reading it, or one that takes no more, is an error), and waits a few
// seconds at most for the simulator's reply at a FIFO of its own.
demo_reply send_demo_command(const std::filesystem::path& folder, std::string_view command);

}  // namespace simprog
