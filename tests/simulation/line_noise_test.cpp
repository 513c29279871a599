// Line noise and stray answers while the terminal waits for an answer: only
// the answer to the frame outstanding may change what is shown or recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

// What noise can reach: every value, every status text, the history.
struct observed {
  std::vector<std::string> values;
  std::string status_texts;
  std::string history;
  bool operator==(const observed&) const = default;
};

observed observe(simulated_monitor& t) {
  observed o;
  const state::device_state& d = t.program().devices;
  for (const auto& row : d.status_fields) {
    for (const auto& field : row) o.values.push_back(field.value);
  }
  for (const auto& row : d.comm_fields) {
    for (const auto& field : row) o.values.push_back(field.value);
  }
  for (const auto& unit : d.units) o.status_texts += unit.status_text + "|";
  o.history = t.read_file("tarvok.flt");
  return o;
}

class LineNoise : public ::testing::Test {
 protected:
  void start() {
    t = std::make_unique<simulated_monitor>();
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    // Room between a frame and its answer for the noise to come first.
    t->control("turnaround 150");
  }
  // Runs for `seconds`; after every frame sent, while its answer is awaited,
  // the next of `noises` goes on the line.
  void run_with_noise(double seconds, const std::vector<std::string>& noises) {
    const platform::Time end = t->now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    std::size_t frames_seen = t->frames().size();
    std::size_t next = 0;
    while (t->now() < end && !t->ended()) {
      t->run_for(0.02);
      const std::size_t frames = t->frames().size();
      if (frames != frames_seen && t->program().link.awaiting_response) {
        frames_seen = frames;
        t->control("garbage " + noises[next++ % noises.size()]);
        ++injected;
      }
    }
  }
  std::unique_ptr<simulated_monitor> t;
  int injected = 0;
};

// Noise as seen outside: a stray "_", bursts of 0x80 to 0xFF (which read as
// "]" and "_" once bit 7 is gone), answers for another device or command.
const std::vector<std::string> noises{
    "_",
    "\\x80\\x9F\\xDD\\xDF\\xFF\\xC1\\xDF\\xC0\\xDD",
    "xx_D0D08196\\r]",
    "_\\x7F\\x7F\\x7F\\x7F\\r]",
    ">99/PACFS_\\x7F\\x7F\\x7F\\x7F\\r]",
    ">11/PACFS_\\x7F\\x7F\\x7F\\x7F\\r]>10/PACFS_\\x7F\\x7F\\x7F\\x7F\\r]>12/PACFS_\\x7F\\x7F\\x7F\\x7F\\r]",
    ">10/ET_D0D08196\\r]>11/ET_D0D08196\\r]>12/ET_D0D08196\\r]",
};

TEST_F(LineNoise, NoiseWithoutTheRequestsHeaderChangesNothing) {
  start();
  t->run_for(12.5);
  const observed before = observe(*t);
  ASSERT_EQ(t->text_at(2, 29, 22), "UNIT A: MVX-7700 V2.10");
  run_with_noise(36, noises);
  EXPECT_GE(injected, 25);
  EXPECT_EQ(observe(*t), before);
  EXPECT_EQ(t->text_at(2, 29, 22), "UNIT A: MVX-7700 V2.10");
  EXPECT_EQ(t->text_at(17, 10, 6), "14.3 V");
  EXPECT_EQ(t->read_file("tarvok.flt"), "");
}

TEST_F(LineNoise, ARealAnswerAfterTheNoiseIsStillTaken) {
  start();
  t->run_for(12.5);
  t->control("set A UCA 20.0");
  t->control("fault B HPA on");
  run_with_noise(24, noises);
  EXPECT_EQ(t->text_at(9, 34, 4), "20.0");
  EXPECT_EQ(t->text_at(12, 75, 3), "FLT");
  for (const auto& unit : t->program().devices.units) EXPECT_FALSE(unit.no_comm);
  const std::string history = t->read_file("tarvok.flt");
  EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1) << history;
  EXPECT_NE(history.find("\tUnit B\tHPA:"), std::string::npos) << history;
}

TEST_F(LineNoise, NoiseBetweenExchangesIsNotAnAnswer) {
  start();
  t->run_for(12.5);
  const observed before = observe(*t);
  // Unit B's turn is over by 10 s and the switch unit's starts at 12 s.
  t->run_until(t->main_loop_start() + std::chrono::milliseconds(22500));
  ASSERT_FALSE(t->program().link.awaiting_response);
  for (const std::string& noise : noises) t->control("garbage " + noise);
  t->run_for(1);
  EXPECT_EQ(observe(*t), before);
}

}  // namespace
}  // namespace tarvok::testing
