#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "model/installation.h"
#include "model/line.h"

namespace sim::testing {

// Plays the PC's side of the line on a virtual clock.
class LineDriver {
 public:
  explicit LineDriver(InstallationOptions options = {}) : installation(options), pc(options.line) {}

  // Sends '<' + frame + CR at the PC's settings; returns when its CR ended.
  Time send(std::string_view frame) { return send_bytes("<" + std::string(frame) + "\r"); }

  Time send_bytes(std::string_view bytes) {
    const Time ct = character_time(pc.baud);
    for (char c : bytes) {
      now += ct;
      installation.receive(now, frame_parity(static_cast<std::uint8_t>(c), pc.parity), pc.baud);
    }
    return now;
  }

  // Every byte of the answers queued so far; the clock moves past them.
  std::vector<TimedByte> collect() {
    auto bytes = installation.take_output(now + std::chrono::hours(1));
    if (!bytes.empty()) now = bytes.back().at;
    now += std::chrono::milliseconds(1);
    installation.take_output(now);
    return bytes;
  }

  // The answers as text, bit 7 read as the PC at its settings reads it.
  std::string answer_text() {
    std::string text;
    for (const auto& b : collect()) text += static_cast<char>(pc.parity == Parity::none ? b.byte : b.byte & 0x7F);
    return text;
  }

  std::string ask(std::string_view frame) {
    send(frame);
    return answer_text();
  }

  std::string control(std::string_view command) { return installation.control(command, now); }

  Installation installation;
  LineSettings pc;
  Time now{std::chrono::seconds(1)};
};

struct Exchange {
  std::string frame;
  std::string answer;  // empty: no answer
};

// Frames asked in order on one line, each with the answer it must get.
inline void expect_conversation(LineDriver& line, const std::vector<Exchange>& exchanges) {
  for (const auto& e : exchanges) EXPECT_EQ(line.ask(e.frame), e.answer) << e.frame;
}

// A programming command and a read-back, each on a fresh installation.
struct Programming {
  Exchange command;
  Exchange check;
};

inline void expect_programming(const InstallationOptions& options, const std::vector<Programming>& cases) {
  for (const auto& c : cases) {
    LineDriver line(options);
    EXPECT_EQ(line.ask(c.command.frame), c.command.answer) << c.command.frame;
    EXPECT_EQ(line.ask(c.check.frame), c.check.answer) << c.command.frame << " then " << c.check.frame;
  }
}

inline InstallationOptions single_options() {
  InstallationOptions o;
  o.redundant = false;
  return o;
}

}  // namespace sim::testing
