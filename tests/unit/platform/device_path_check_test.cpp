#include "platform/serial/device_path_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tarvok::platform {
namespace {

namespace fs = std::filesystem;

struct path_case {
  std::string path;
  std::optional<std::string> problem;
};

// The permission case needs another user than root; the end-to-end check runs it as nobody.
TEST(DevicePathCheck, AMistypedPathIsToldInWords) {
  std::string pattern = (fs::temp_directory_path() / "tarvok-port-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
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
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tarvok::platform
