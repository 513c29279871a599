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

// Writes the command and a newline into the folder's FIFO without ever
// waiting: no demo reading it, or one that takes no more, is an error text.
std::optional<std::string> send_demo_command(const std::filesystem::path& folder, std::string_view command);

}  // namespace simprog
