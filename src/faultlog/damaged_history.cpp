#include "faultlog/damaged_history.h"

#include <cerrno>

#include "platform/files/keeping_aside.h"

namespace tarvok::faultlog {
namespace {

constexpr int most_names = 1000;

// "YYYYMMDD-HHMMSS" from "YYYY-MM-DD HH:MM:SS.mmm": sorts by time, and names no
// character a file system or a shell minds.
std::string name_stamp(const std::string& stamp) {
  std::string digits;
  for (const char c : stamp.substr(0, 19)) {
    if (c == ' ') digits += '-';
    else if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

}  // namespace

kept_aside keep_damaged_aside(const std::filesystem::path& file, const platform::Clock& clock) {
  std::filesystem::path base = file;
  base += ".damaged-" + name_stamp(clock.stamp_text());
  int error = EEXIST;
  for (int n = 1; n <= most_names && error == EEXIST; ++n) {
    std::filesystem::path name = base;
    if (n > 1) name += "-" + std::to_string(n);
    error = platform::rename_without_replacing(file, name);
    if (error == 0) return {name, 0};
  }
  return {std::nullopt, error};
}

}  // namespace tarvok::faultlog
