#include "platform/files/line_trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tarvok::platform {

std::string visible_bytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\r') {
      out += "<CR>";
    } else if (b == '\n') {
      out += "<LF>";
    } else if (b < 0x20 || b >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::unique_ptr<LineTrace> LineTrace::open(const std::string& path, const Clock& clock, std::string& error) {
  std::ofstream file(path, std::ios::app | std::ios::binary);
  if (!file) {
    error = "cannot open the trace file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<LineTrace>(new LineTrace(std::move(file), clock));
}

void LineTrace::write(std::string_view direction, std::string_view device, std::string_view bytes) {
  file_ << clock_.stamp_text() << ' ' << direction << ' ' << device << ' ' << visible_bytes(bytes) << std::endl;
}

void LineTrace::note(std::string_view text) { file_ << clock_.stamp_text() << " -- " << text << std::endl; }

}  // namespace tarvok::platform
