#include "platform/serial/device_path_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "unit/scratch_folder.h"

namespace tarvok::platform {
namespace {

namespace fs = std::filesystem;

struct path_case {
  std::string path;
  std::optional<std::string> problem;
};

// The permission case needs another user than root; the end-to-end check runs it as nobody.
TEST(DevicePathCheck, AMistypedPathIsToldInWords) {
  const testing::scratch_folder scratch("tarvok-port");
  const fs::path& folder = scratch.path();
  std::ofstream(folder / "notes.txt") << "not a port\n";
  fs::create_symlink("/dev/null", folder / "link-to-a-device");
  fs::create_symlink(folder / "gone", folder / "dangling");

  const std::vector<path_case> cases{
      {"/dev/null", std::nullopt},                             // a character device that may be opened
      {(folder / "link-to-a-device").string(), std::nullopt},  // a link (socat's link=) is followed
      {(folder / "ttyUSB9").string(), "No such file or directory"},
      {(folder / "dangling").string(), "No such file or directory"},
      {folder.string(), "Is a directory"},
      {(folder / "notes.txt").string(), "not a serial port (not a terminal device)"},
      {(folder / "notes.txt" / "ttyS0").string(), "Not a directory"},
  };
  for (const path_case& c : cases) EXPECT_EQ(device_path_problem(c.path), c.problem) << c.path;
}

}  // namespace
}  // namespace tarvok::platform
