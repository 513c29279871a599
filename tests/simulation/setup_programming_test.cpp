// Programming pre-selects and line settings from the pre-select and comm/util
// pages into the device model, as an operator does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_watch.h"
#include "operator_keys.h"
#include "simulated_monitor.h"
#include "state/field_tables.h"

namespace tarvok::testing {
namespace {

using platform::dos_key;
using namespace keys;

class SetupProgramming : public ::testing::Test {
 protected:
  // Starts the installation, lets the status page read every device, opens
  // page F`n` and gives it `seconds` to read them again.
  void start(int n, monitor_options options = {}, double seconds = 0.3) {
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(12.5);
    t->press_function_key(n);
    t->run_for(seconds);
  }
  void keys(std::initializer_list<dos_key> pressed, double then = 0.3) {
    for (const dos_key& k : pressed) t->press(k);
    t->run_for(then);
  }
  // Presses Enter and returns the frames sent within `seconds`.
  std::vector<std::string> enter_and_run(double seconds) {
    const platform::Time entered = t->now();
    keys({enter}, seconds);
    std::vector<std::string> sent;
    for (const wire_frame& f : t->frames_since(entered)) sent.push_back(f.text);
    return sent;
  }
  // A new rate or parity of the line's device is asked about first: the second Enter sends it.
  std::vector<std::string> confirm_and_run(double seconds) {
    keys({enter});
    return enter_and_run(seconds);
  }
  // Types `text` into the selected field, then as enter_and_run.
  std::vector<std::string> type_and_enter(const std::string& text, double seconds) {
    t->type(text);
    t->run_for(0.3);
    return enter_and_run(seconds);
  }
  std::string first_frame_after(platform::Time since) const {
    const auto frames = t->frames_since(since);
    return frames.empty() ? std::string() : frames.front().text;
  }
  bool sent_to_since(platform::Time since, const std::string& address) const {
    for (const wire_frame& f : t->frames_since(since))
      if (f.text.starts_with("<" + address + "/")) return true;
    return false;
  }
  run::session& program() { return t->program(); }
  std::array<bool, 3>& programmed(int unit) { return program().devices.units[unit].preset_programmed; }
  bool unit_answering(int unit) { return !program().devices.units[unit].no_comm; }
  std::string sim_show() { return t->control("show"); }

  std::unique_ptr<simulated_monitor> t;
};

TEST_F(SetupProgramming, ProgAndClrMarkThePreselectAsTheyGoOutAndSelOffersExactlyThose) {
  start(2);
  keys({tab, down, down});  // unit B, pre-select 3
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{20, 66}));
  keys({space});
  EXPECT_EQ(t->text_at(20, 66, 4), "PROG");
  programmed(2)[2] = false;  // as if the unit had reported it empty

  // With unit B silent no answer can come, so a mark seen 0.05 s after Enter can only stem from
  // sending.
  t->control("silence B");
  const platform::Time entered = t->now();
  keys({enter}, 0.05);
  EXPECT_EQ(first_frame_after(entered), "<12/PGM_3\r");
  EXPECT_TRUE(programmed(2)[2]) << "marked when the command goes out, before any answer";
  t->control("revive B");  // too late for that frame
  // Both limits count from `entered`, not from the previous step: the edit is still waiting at 3.5
  // s and has given up by 4.5 s.
  t->run_until(entered + std::chrono::milliseconds(3500));
  EXPECT_TRUE(program().edit.edit_active) << "storing a pre-select waits the long time";
  t->run_until(entered + std::chrono::milliseconds(4500));
  EXPECT_FALSE(program().edit.edit_active);

  keys({space});  // the committed PROG steps on to CLR
  EXPECT_EQ(t->text_at(20, 66, 4), "CLR ");
  std::vector<std::string> sent = enter_and_run(1);
  // Guards the two indexed reads that follow.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "<12/CPGM_3\r");
  EXPECT_EQ(sent[1], "<12/SEL_\r") << "the unit's pre-selects are read next";
  EXPECT_FALSE(programmed(2)[2]);
  // The field falls back to NO once the command is done, ready for the next choice.
  EXPECT_EQ(t->text_at(20, 66, 4), "NO  ");
  EXPECT_EQ(t->text_at(22, 60, 9), "         ") << "the cleared set is read back empty";

  keys({up, space});  // pre-select 2
  sent = enter_and_run(1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<12/PGM_2\r");
  EXPECT_EQ(programmed(2), (std::array<bool, 3>{true, true, false}));
  // The monitor's marks and the unit's real contents must agree.
  EXPECT_NE(sim_show().find("PGM=1 YES 2 YES 3 NO"), std::string::npos);

  t->press_function_key(1);
  t->run_for(0.3);
  keys({tab, tab, down, down, down, down, down});  // unit B's SEL, showing 1
  EXPECT_EQ(t->text_at(12, 60, 4), "1   ");
  std::vector<std::string> offered;
  // Starting from 1, three presses give 2, 1, 2. Pre-select 3 was cleared above, so the cycle
  // skips it and wraps.
  for (int i = 0; i < 3; ++i) {
    keys({space});
    offered.push_back(t->text_at(12, 60, 4));
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"2   ", "1   ", "2   "}));
  keys({esc});
}

TEST_F(SetupProgramming, SwitchUnitBaudRateMovesThePcPortAndPollingGoesOn) {
  start(3);
  const std::string ini = t->read_file("tarvok.ini");
  keys({down, space});  // the switch unit's Baud Rate, 9600 to 19200
  EXPECT_EQ(t->text_at(7, 18, 5), "19200");
  const std::vector<std::string> sent = confirm_and_run(0.5);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<10/BR_19200\r");
  EXPECT_EQ(program().serial_port->baud(), 19200u);
  EXPECT_EQ(program().config.setup.user_br, 6);
  EXPECT_EQ(program().config.baud_text, "19200");
  EXPECT_EQ(t->installation().pc_line().baud, 19200u);

  t->control("set A RFJ ON");
  t->control("set B XFE ON");
  const platform::Time changed = t->now();
  t->run_for(13);
  EXPECT_TRUE(sent_to_since(changed, "10"));
  for (int unit : {0, 1, 2}) EXPECT_TRUE(unit_answering(unit)) << unit;
  EXPECT_EQ(t->text_at(7, 18, 5), "19200");
  EXPECT_EQ(t->text_at(17, 43, 3), "ON ") << "unit A read at the new rate";
  EXPECT_EQ(t->text_at(23, 70, 3), "ON ") << "unit B read at the new rate";
  EXPECT_EQ(t->read_file("tarvok.ini"), ini) << "the new rate lives in memory only";
}

TEST_F(SetupProgramming, SingleTransceiverParityMovesThePcPortAndPollingGoesOn) {
  start(3, single_system());
  keys({down, down, space});  // Parity, EV to OD
  EXPECT_EQ(t->text_at(8, 44, 2), "OD");
  EXPECT_EQ(program().config.setup.user_ps, 0) << "the PC's parity waits for the unit's answer";
  const std::vector<std::string> sent = confirm_and_run(0.5);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<1/PS_OD\r");
  EXPECT_EQ(program().config.setup.user_ps, 1);
  EXPECT_EQ(t->installation().pc_line().parity, sim::Parity::odd);

  t->control("set A LPE OFF");
  t->run_for(13);
  EXPECT_TRUE(unit_answering(1));
  EXPECT_EQ(t->text_at(8, 44, 2), "OD");
  EXPECT_EQ(t->text_at(20, 43, 3), "OFF") << "read under the new parity";
}

TEST_F(SetupProgramming, UnitAAddressChangedThroughTheSwitchUnit) {
  monitor_options options;
  // Moving the installation to 20, 21 and 22 leaves address 10 free for unit A to take.
  options.user_addr = 20;  // units A and B at 21 and 22
  start(3, options);
  keys({tab});  // unit A's Address
  const std::vector<std::string> sent = type_and_enter("10", 0.5);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<20/ASA_10\r") << "the switch unit carries the change";
  // First index the unit, second the field: field 0 is the address.
  EXPECT_EQ(program().devices.comm_fields[1][0].value, "10");
  EXPECT_EQ(program().config.setup.user_addr, 20) << "user_addr stays the switch unit's";

  t->control("set A RFJ ON");
  const platform::Time changed = t->now();
  t->run_for(13);
  EXPECT_TRUE(sent_to_since(changed, "10"));
  // Polling has to follow the address at once, or unit A would be marked as not answering.
  EXPECT_FALSE(sent_to_since(changed, "21")) << "nothing goes to the old address";
  EXPECT_TRUE(unit_answering(1));
  EXPECT_EQ(t->text_at(6, 44, 2), "10");
  EXPECT_EQ(t->text_at(17, 43, 3), "ON ");
}

TEST_F(SetupProgramming, SwitchUnitAddressMovesUserAddrAndThePolls) {
  start(3);
  const std::vector<std::string> sent = type_and_enter("30", 0.5);  // over the switch unit's address 10
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<10/ASR_30\r") << "sent to the old address";
  EXPECT_EQ(program().config.setup.user_addr, 30);
  const platform::Time changed = t->now();
  // A full round at the new address: frames to 30, none to 10, and the unit still answering.
  t->run_for(13);
  EXPECT_TRUE(sent_to_since(changed, "30"));
  EXPECT_FALSE(sent_to_since(changed, "10"));
  EXPECT_TRUE(unit_answering(0));
  EXPECT_EQ(t->text_at(6, 18, 5), "30   ");
}

TEST_F(SetupProgramming, NonDigitAddressSendsTheFrameWithoutCommandAndKeepsTheOldAddress) {
  start(3);
  // 2.5 s covers the wait for an answer, so the edit has ended by the time it is checked.
  const std::vector<std::string> sent = type_and_enter("1X", 2.5);  // over the switch unit's address 10
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<10/\r");
  EXPECT_FALSE(program().edit.edit_active);
  EXPECT_EQ(program().devices.comm_fields[0][0].value, "10");
  // Polling goes on at address 10, which shows that the rejected text did not leak into the
  // address used for frames.
  t->run_for(13);
  EXPECT_TRUE(unit_answering(0));
  EXPECT_EQ(t->text_at(6, 18, 5), "10   ");
}

TEST_F(SetupProgramming, LockedUnitRefusesWithLock) {
  // Four cells wide, to hold "LOCK" as well as "OFF ".
  field_watch watch(17, 43, 4);  // unit A's RFJ
  monitor_options options;
  options.display = &watch;
  start(3, options, 12.5);
  // Set only now because the clock belongs to the monitor, which start() creates.
  watch.now = [this] { return t->now(); };
  // Four steps down from unit A's address pass the baud rate, the parity and Acquire Comm? before
  // reaching LOCK.
  keys({tab, down, down, down, down, space});  // unit A's LOCK, to LK
  EXPECT_EQ(t->text_at(15, 43, 2), "LK");
  std::vector<std::string> sent = enter_and_run(0.5);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<11/LM_LK\r");
  EXPECT_TRUE(program().devices.units[1].locked);
  EXPECT_EQ(t->text_at(15, 43, 2), "LK");

  keys({down});  // RFJ has no choice cycle: it is typed, the blank ending "OFF"
  sent = type_and_enter("ON ", 3);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<11/RFJ_ON\r");
  // 27 ticks of the PC timer at 18.2065 per second, about 1.48 s.
  EXPECT_NEAR(watch.seconds_shown("LOCK"), 27 / 18.2065, 0.1);
  // The refused ON is dropped and the old value comes back. The fourth cell must be blank again,
  // or the K of LOCK would remain.
  EXPECT_EQ(t->text_at(17, 43, 4), "OFF ");
  EXPECT_EQ(program().devices.comm_fields[1][state::comm_rfj].value, "OFF");
  EXPECT_FALSE(program().edit.edit_active);
  // `watch` is a local, while the monitor is a fixture member that outlives the test body and
  // still points to it as its display.
  t->stop();  // the watch goes before the run
}

// YES runs the communication search (its own tests); NO sends nothing but the frame.
TEST_F(SetupProgramming, AcquireCommNoSendsAnEmptyFrame) {
  start(3);
  keys({down, down, down, space, space});  // the switch unit's Acquire Comm?: YES, then NO again
  EXPECT_EQ(t->text_at(10, 20, 3), "NO ");
  const std::vector<std::string> sent = enter_and_run(0.1);
  // Guards sent[0]. The frame is an address with no command after it, the same as for a rejected
  // address.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "<10/\r");
}

TEST_F(SetupProgramming, HomeAndTabOnBothPages) {
  start(3);
  // Tab goes from unit to unit and lands on the address field: switch unit, A, B, then round to
  // the switch unit.
  keys({tab});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 44}));
  keys({tab});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 71}));
  keys({tab});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 18}));
  keys({down, down, down, down, down});  // past the switch unit's LOCK into unit A
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 44}));
  keys({home});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 18}));

  t->press_function_key(2);
  t->run_for(0.3);
  // Here the round starts at unit A, so a single Tab reaches unit B.
  keys({tab});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 66}));
  keys({down, down, down});  // unit B's last PROG/CLR wraps to unit A's first
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 40}));
  // Up wraps the other way, from unit A's first field back to unit B's last, which gives Home a
  // distance to cover.
  keys({up});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{20, 66}));
  keys({home});
  EXPECT_EQ(t->screen().cursor_absolute(), (platform::TextPosition{6, 40}));
}

}  // namespace
}  // namespace tarvok::testing
