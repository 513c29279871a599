// The communication search on the device model: the probes on the wire, at
// the rates they went out at, what a found device leaves in the fields, the
// configuration and the port, and the searches through the switch unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "field_watch.h"
#include "input/field_editing.h"
#include "operator_keys.h"
#include "platform/serial/serial_port.h"
#include "platform/terminal/display.h"
#include "run/layer_contexts.h"
#include "search/communication_search.h"
#include "failing_writes.h"
#include "simulated_monitor.h"
#include "state/field_tables.h"

namespace tarvok::testing {
namespace {

using state::unit_a;
using state::unit_b;
using state::switch_unit;

// One frame as the line carried it: its text and the rate it went out at.
struct sent_frame {
  std::string text;
  // Zero means the rate is unknown: the frame had fewer than two characters, or their spacing fits
  // none of the rates in rate_of.
  int baud = 0;
  bool operator==(const sent_frame&) const = default;
};

// GoogleTest prints frames through this when a check fails; a raw carriage return would send the
// terminal back to the start of the line and hide the text.
std::ostream& operator<<(std::ostream& out, const sent_frame& f) {
  std::string text = f.text;
  if (!text.empty() && text.back() == '\r') text.replace(text.size() - 1, 1, "\\r");
  return out << text << " @" << f.baud;
}

// The rate of a frame from the spacing of its characters: 11 bit times each.
int rate_of(platform::Time first, platform::Time second) {
  // At 2400 baud two characters start 11 / 2400 s, about 4.58 ms, apart, and 11 divided by that
  // gives 2400 again. This holds only for characters sent back to back, so callers pass neighbours
  // within one frame.
  const double bits_per_second = 11.0 / seconds_between(first, second);
  for (const int baud : {300, 600, 1200, 2400, 4800, 9600, 19200}) {
    // The listed rates are a factor of two apart, so the 1 % tolerance can match one of them at
    // most.
    if (std::abs(bits_per_second - baud) < baud * 0.01) return baud;
  }
  return 0;
}

// Cuts the bytes sent from `since` on into frames, a new one at each '<'. If `since` falls inside
// a frame, its remaining bytes become a first entry without '<', so callers normally wait for an
// idle line first.
std::vector<sent_frame> sent_since(const line_record& line, platform::Time since) {
  std::vector<sent_frame> frames;
  std::vector<platform::Time> first_two;
  for (const line_byte& b : line.sent) {
    if (b.at < since) continue;
    if (b.byte == '<' || frames.empty()) {
      frames.push_back({"", 0});
      // The times must start afresh with the frame; otherwise the pause between two frames would
      // be measured as a character and give no rate.
      first_two.clear();
    }
    frames.back().text.push_back(static_cast<char>(b.byte));
    if (first_two.size() < 2) first_two.push_back(b.at);
    if (first_two.size() == 2 && frames.back().baud == 0) frames.back().baud = rate_of(first_two[0], first_two[1]);
  }
  return frames;
}

// The probes of addresses `first` to `last` at one rate.
void add_probes(std::vector<sent_frame>& frames, int first, int last, int baud, const std::string& mnemonic) {
  for (int address = first; address <= last; ++address) {
    frames.push_back({"<" + std::to_string(address) + "/" + mnemonic + "\r", baud});
  }
}

// What stood on row 25 and at unit A's Acquire Comm? place whenever the screen was presented.
class search_watch : public platform::Display {
 public:
  // Every mode is accepted, since nothing is drawn: this display exists just to look at the
  // screens the program presents.
  bool set_video_mode(int) override { return true; }
  platform::video_config get_video_config() const override { return {}; }
  void present(const platform::Screen& screen) override {
    progress.present(screen);
    unit_a_place.present(screen);
  }
  field_watch progress{25, 2, 78};
  // Seven columns hold the longest word shown here, "WORKING"; shorter ones such as "NO" are
  // compared with their trailing blanks.
  field_watch unit_a_place{10, 46, 7};
};

// The whole watched field must be equal, not just contain the text, so row 25 messages are passed
// through padded() to the full 78 columns.
bool saw(const field_watch& watch, const std::string& text) {
  return std::any_of(watch.seen.begin(), watch.seen.end(), [&](const field_watch::sight& s) { return s.text == text; });
}

// Fills with blanks up to `width`; a text longer than that would be cut off without notice.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Each test calls start(), then search(), and reads the frames from `searched_from` on. search()
// calls the search function directly, without the keyboard dispatcher, so a key pressed in advance
// is still waiting when it returns.
class CommunicationSearch : public ::testing::Test {
 protected:
  // May be called again within a test to get a fresh program, as the case loops do; `watch` is not
  // cleared, so its sights add up over the runs. A failed ASSERT here leaves this helper but not
  // the test that called it.
  void start(monitor_options options) {
    options.display = &watch;
    t = std::make_unique<simulated_monitor>(options);
    ASSERT_FALSE(t->start().has_value()) << t->errors();
    t->run_for(1);
  }
  // A search starts from Enter, which is read only while nothing is outstanding.
  void wait_until_idle() {
    // Gives the program up to 400 steps of 0.05 s, 20 s of virtual time, to finish the poll under
    // way.
    for (int i = 0; i < 400 && (m().sched.poll_outstanding || m().link.awaiting_response); ++i) t->run_for(0.05);
    ASSERT_FALSE(m().sched.poll_outstanding || m().link.awaiting_response);
  }
  run::session& m() { return t->program(); }
  const state::comm_row& comm(int unit) { return m().devices.comm_fields[static_cast<std::size_t>(unit)]; }
  std::string field(int unit, int f) { return comm(unit)[static_cast<std::size_t>(f)].value; }

  // Runs one search as Enter on "Acquire Comm?" does: with the edit active.
  template <typename Search>
  void search(Search run_search) {
    wait_until_idle();
    // Taken after the wait, which moves the clock, so that the poll just finished is not counted
    // among the search's frames.
    searched_from = t->now();
    input::begin_edit(m().edit, m().pos.selected_unit);
    m().pos.selected_field = state::comm_acquire;
    m().devices.comm_fields[static_cast<std::size_t>(m().pos.selected_unit)][state::comm_acquire].value = "YES";
    // The program runs on a virtual clock; the steady clock measures what the search costs in real
    // time, which the whole-range test prints.
    const auto real_start = std::chrono::steady_clock::now();
    run_search(run::search_parts(m()).context());
    real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
    // However a search ends, found, failed or stopped by a key, the edit must be over and the
    // cursor shown again; checking it here covers each test that uses search().
    EXPECT_FALSE(m().edit.edit_active);
    EXPECT_TRUE(m().screen().cursor_displayed());
  }
  std::vector<sent_frame> search_frames() const { return sent_since(t->line(), searched_from); }
  int port_parity() const { return t->serial_line().parity_bits(); }
  std::uint32_t port_baud() const { return t->serial_line().baud(); }

  // The program holds a pointer to `watch`. Members are destroyed in reverse order, so `watch`
  // must stay declared before `t` to outlive it.
  search_watch watch;
  std::unique_ptr<simulated_monitor> t;
  platform::Time searched_from{0};
  double real_seconds = 0;
};

monitor_options single_transceiver_at(int address, std::uint32_t baud, sim::Parity parity) {
  monitor_options options = single_system();  // the terminal: address 1, 9600 baud, even parity
  // The device keeps the settings given here instead of taking the terminal's; without this the
  // two would agree and there would be nothing to search for.
  options.installation_follows_setup = false;
  options.installation.redundant = false;
  options.installation.address = address;
  options.installation.line = {baud, parity};
  return options;
}

TEST_F(CommunicationSearch, TransceiverAtAddress3And2400BaudIsFoundAtItsParity) {
  const struct {
    sim::Parity parity;
    const char* text;
    int user_ps;
    int port_parity;
  } cases[] = {
      {sim::Parity::even, "EV", 0, platform::parity_even},
      {sim::Parity::odd, "OD", 1, platform::parity_odd},
      {sim::Parity::none, "NO", 2, platform::parity_none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    start(single_transceiver_at(3, 2400, c.parity));
    const std::string ini_before = t->read_file("tarvok.ini");
    search(search::acquire_transceiver);

    std::vector<sent_frame> expected;
    // Nine addresses are tried at one rate, then the same nine at the next lower rate. The device
    // at 3 and 2400 baud is thus reached after 3 × 9 = 27 probes and three more, 30 in all.
    for (const int baud : {19200, 9600, 4800}) add_probes(expected, 1, 9, baud, "PS_");
    add_probes(expected, 1, 3, 2400, "PS_");
    EXPECT_EQ(search_frames(), expected);

    EXPECT_EQ(field(unit_a, state::comm_address), "3");
    EXPECT_EQ(field(unit_a, state::comm_baud_rate), "2400");
    EXPECT_EQ(field(unit_a, state::comm_parity), c.text);
    EXPECT_EQ(field(unit_a, state::comm_acquire), "NO ");
    const setup::configuration& config = m().config;
    EXPECT_EQ(config.setup.user_addr, 3);
    // `user_br` is an index, not a rate: 2 goes with 2400 baud here, and 0 with 9600 in the switch
    // unit tests.
    EXPECT_EQ(config.setup.user_br, 2);
    EXPECT_EQ(config.setup.user_ps, c.user_ps);
    EXPECT_EQ(config.baud_text, "2400");
    EXPECT_EQ(port_baud(), 2400u);
    EXPECT_EQ(port_parity(), c.port_parity);
    EXPECT_EQ(t->read_file("tarvok.ini"), ini_before);  // the settings live in memory only

    // Polling goes on at the found settings, and the transceiver answers.
    const platform::Time after_search = t->now();
    // Twelve seconds leave time for polls. Each must go to address 3 at 2400 baud, which shows
    // that the polling took over the found settings and not just the fields on the page.
    t->run_for(12);
    const std::vector<sent_frame> polls = sent_since(t->line(), after_search);
    ASSERT_FALSE(polls.empty());
    for (const sent_frame& f : polls) {
      EXPECT_TRUE(f.text.starts_with("<3/")) << f;
      EXPECT_EQ(f.baud, 2400) << f;
    }
    EXPECT_EQ(m().devices.units[unit_a].status_text, "MVX-7700 V2.10");
  }
}

TEST_F(CommunicationSearch, EveryProbeAndWhatCameOfItIsInTheLineTrace) {
  monitor_options options = single_transceiver_at(3, 2400, sim::Parity::even);
  options.trace = true;
  start(options);
  search(search::acquire_transceiver);
  std::vector<std::string> probe_lines;  // from the first probe to the answer, without time stamps
  std::istringstream trace(t->read_file("line.trace"));
  for (std::string line; std::getline(trace, line);) {
    // The first 24 characters are the time stamp. Shorter lines are passed over, so the substr
    // below has something left to return.
    if (line.size() <= 24) continue;
    if (probe_lines.empty() && line.find("<1/PS_") == std::string::npos) continue;
    probe_lines.push_back(line.substr(24));
    // Stops at the answer, so that the polls following the search do not add to the count.
    if (line.find(">3/PS_") != std::string::npos) break;
  }
  ASSERT_EQ(probe_lines.size(), 60u);  // 30 probes, each with its answer or its time-out
  EXPECT_EQ(probe_lines[0], "tx unit A 1 <1/PS_<CR>");
  EXPECT_EQ(probe_lines[1].substr(0, 24), "rx unit A 1 (no answer) ");
  // Lines come in pairs, so entry 56 opens the 29th probe: 27 at the three higher rates, then
  // addresses 1 and 2 at 2400.
  EXPECT_EQ(probe_lines[56], "tx addr 2 <2/PS_<CR>");
  EXPECT_EQ(probe_lines[58], "tx addr 3 <3/PS_<CR>");
  EXPECT_EQ(probe_lines[59], "rx addr 3 >3/PS_EV<CR>]");
}

TEST_F(CommunicationSearch, ShowsWhereItStandsOnRow25AndBlinksWorking) {
  start(single_transceiver_at(3, 2400, sim::Parity::even));
  search(search::acquire_transceiver);
  EXPECT_TRUE(saw(watch.progress, padded("Searching: address 1 of 255 at 19200 baud, 0 % - no polling - any key stops", 78)));
  // This is the 30th of 255 × 7 = 1785 possible probes, about 1.7 %, shown as 1 %.
  EXPECT_TRUE(saw(watch.progress, padded("Searching: address 3 of 255 at 2400 baud, 1 % - no polling - any key stops", 78)));
  EXPECT_TRUE(saw(watch.unit_a_place, "WORKING"));
  // Blinking means that both the word and the seven blanks were presented at some time; the order
  // and the pace are not checked.
  EXPECT_TRUE(saw(watch.unit_a_place, "       "));
  // Cleared at the end, with the frame lines it covered drawn again.
  EXPECT_EQ(t->text_at(25, 2, 78), std::string(78, ' '));
  EXPECT_TRUE(t->screen().cell_has_pixels(25, 40));
}

TEST_F(CommunicationSearch, NothingAnsweringTriesTheWholeRangeThenFailsAt9600Even) {
  monitor_options options = single_system();
  options.user_addr = 5;
  options.user_br = 2;  // the terminal was set for 2400 baud, odd parity
  options.user_ps = 1;
  start(options);
  // The transceiver stays silent at any rate, so the search has to run through its full range.
  t->control("silence A");
  const state::comm_row fields_before = comm(unit_a);
  search(search::acquire_transceiver);

  std::vector<sent_frame> expected;
  for (int group = 1; group <= 255; group += 9) {
    for (const int baud : {19200, 9600, 4800, 2400, 1200, 600, 300}) {
      // The groups start at 1, 10, 19 and so on up to 253; the last holds just 253 to 255, which
      // is why the end is limited to 255.
      add_probes(expected, group, std::min(group + 8, 255), baud, "PS_");
    }
  }
  const std::vector<sent_frame> sent = search_frames();
  ASSERT_EQ(sent.size(), expected.size());
  EXPECT_EQ(sent, expected);

  EXPECT_EQ(t->text_at(10, 46, 7), "FAILED ");
  EXPECT_EQ(t->colour_at(10, 46), m().colours.fault_colour);
  EXPECT_EQ(field(unit_a, state::comm_acquire), "NO ");
  // After a failure the port stands at 9600 baud, even parity, although the configuration, checked
  // below, still says 2400 and odd.
  EXPECT_EQ(port_baud(), 9600u);
  EXPECT_EQ(port_parity(), platform::parity_even);
  const setup::user_setup& setup = m().config.setup;
  EXPECT_EQ(setup.user_addr, 5);
  EXPECT_EQ(setup.user_br, 2);
  EXPECT_EQ(setup.user_ps, 1);
  EXPECT_EQ(m().config.baud_text, "2400");
  for (const int f : {state::comm_address, state::comm_baud_rate, state::comm_parity}) {
    EXPECT_EQ(field(unit_a, f), fields_before[static_cast<std::size_t>(f)].value);
  }
  // About an hour on the line; the virtual clock does it at once.
  EXPECT_GT(seconds_between(searched_from, t->now()), 3000);
  std::cout << "whole-range search: " << seconds_between(searched_from, t->now()) << " s virtual, " << real_seconds
            << " s real\n";
}

TEST_F(CommunicationSearch, AKeyEndsTheSearchAfterTheCurrentProbeAndIsThenHandled) {
  start(single_transceiver_at(3, 2400, sim::Parity::even));
  // The same five seconds as in the key press below, counted from before search() waits for an
  // idle line; the two must be changed together.
  const platform::Time pressed = t->now() + std::chrono::seconds(5);
  t->press_function_key(7, 5);  // F7, five seconds into the search
  search(search::acquire_transceiver);

  const std::vector<sent_frame> sent = search_frames();
  // Thirty probes take about 52 s, so one takes about 1.7 s and three can start before the key; if
  // waiting for the idle line used up some of the time, it may be two.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_LE(sent.size(), 3u);
  // The probe under way when the key came was waited out, and none followed it.
  for (const wire_frame& f : t->frames_since(searched_from)) EXPECT_LT(f.start, pressed) << f.text;
  EXPECT_GE(t->now(), pressed);
  // 45 / 18.2 is about 2.47 s: the longest the probe under way may still hold the program after
  // the key, with 0.1 s to spare.
  EXPECT_LT(seconds_between(pressed, t->now()), 45 / 18.2 + 0.1);

  EXPECT_TRUE(m().platform.keyboard.key_waiting());  // left for the dispatcher
  // A search stopped by a key is not a failure: the field returns to "NO" in its normal colour,
  // not to "FAILED" in the fault colour.
  EXPECT_EQ(t->text_at(10, 46, 7), "NO     ");
  EXPECT_EQ(t->colour_at(10, 46), m().colours.field_colour);
  EXPECT_EQ(m().config.setup.user_addr, 1);
  EXPECT_EQ(port_baud(), 9600u);  // back on the configured line
  EXPECT_EQ(port_parity(), platform::parity_even);

  t->run_for(2);
  EXPECT_EQ(t->stop(), 0);  // F7 was handled: the program ended
}

TEST_F(CommunicationSearch, SwitchUnitFoundPastTransceiversThenItsStatusNamesTheUnits) {
  monitor_options options;  // the terminal: switch unit at 10, 9600 baud, even parity
  options.installation_follows_setup = false;
  options.installation.redundant = true;
  options.installation.address = 12;
  options.installation.unit_a_address = 5;
  options.installation.unit_b_address = 7;
  start(options);
  m().pos.selected_unit = switch_unit;
  search(search::acquire_switch_unit);

  std::vector<sent_frame> expected;
  add_probes(expected, 1, 9, 19200, "DLS_");
  add_probes(expected, 1, 9, 9600, "DLS_");  // 5 and 7 are the transceivers: they answer, "UNKNOWN COMMAND"
  // The transceivers at 5 and 7 have answered by now, yet the lower rates still follow: an answer
  // of "UNKNOWN COMMAND" must not be taken for the switch unit.
  for (const int baud : {4800, 2400, 1200, 600, 300}) add_probes(expected, 1, 9, baud, "DLS_");
  add_probes(expected, 10, 18, 19200, "DLS_");
  add_probes(expected, 10, 12, 9600, "DLS_");
  // Once found, the switch unit is asked for its status at the found rate; from the answer come
  // the unit addresses 5 and 7 checked below.
  expected.push_back({"<12/PACOS_\r", 9600});
  EXPECT_EQ(search_frames(), expected);
  std::string received;
  for (const line_byte& b : t->line().received) {
    if (b.at >= searched_from) received.push_back(static_cast<char>(b.byte));
  }
  EXPECT_NE(received.find(">5/DLS_?1 UNKNOWN COMMAND"), std::string::npos);
  EXPECT_NE(received.find(">7/DLS_?1 UNKNOWN COMMAND"), std::string::npos);

  EXPECT_EQ(field(switch_unit, state::comm_address), "12");
  EXPECT_EQ(field(switch_unit, state::comm_baud_rate), "9600");
  EXPECT_EQ(field(switch_unit, state::comm_parity), "EV");
  EXPECT_EQ(m().config.setup.user_addr, 12);
  EXPECT_EQ(field(unit_a, state::comm_address), "5");
  EXPECT_EQ(field(unit_b, state::comm_address), "7");
  EXPECT_EQ(t->text_at(6, 44, 3), "5  ");
  EXPECT_EQ(t->text_at(6, 71, 3), "7  ");
  EXPECT_EQ(t->text_at(10, 20, 7), "NO     ");

  // The units are polled at the addresses the switch unit reported.
  const platform::Time after_search = t->now();
  t->run_for(13);
  bool unit_a_polled = false;
  // Other frames may go to unit B or the switch unit, so one frame to address 5 is enough.
  for (const sent_frame& f : sent_since(t->line(), after_search)) unit_a_polled |= f.text.starts_with("<5/");
  EXPECT_TRUE(unit_a_polled);
  EXPECT_EQ(m().devices.units[unit_a].status_text, "MVX-7700 V2.10");
}

// With default options the terminal and the switch unit agree on address 10, 9600 baud, even
// parity, so these searches start from a working line and look for unit A behind the switch unit.
class SearchThroughSwitch : public CommunicationSearch {
 protected:
  void start_redundant(monitor_options options = {}) {
    start(options);
    m().pos.selected_unit = unit_a;
  }
};

TEST_F(SearchThroughSwitch, ThePolledReportFillsUnitAsFieldsAndUnitAIsPolledNext) {
  start_redundant();
  // Unit A changed behind the switch unit's back.
  t->control("set A AS 21");
  t->control("set A BR 4800");
  t->control("set A PS OD");
  search([](const search::search_context& c) { search::acquire_through_switch(c, unit_a); });

  // One frame is all the PC sends: the switch unit does the searching and reports the result in
  // its answer.
  EXPECT_EQ(search_frames(), (std::vector<sent_frame>{{"<10/POLL_A\r", 9600}}));
  EXPECT_EQ(field(unit_a, state::comm_address), "21");
  EXPECT_EQ(field(unit_a, state::comm_baud_rate), "4800");
  EXPECT_EQ(field(unit_a, state::comm_parity), "OD");
  EXPECT_EQ(m().devices.status_fields[switch_unit][state::status_asa].value, "21");
  EXPECT_EQ(field(unit_a, state::comm_acquire), "NO ");
  EXPECT_EQ(t->text_at(10, 46, 7), "NO     ");
  // The PC talks to the switch unit only: its line and the configuration stay.
  EXPECT_EQ(port_baud(), 9600u);
  EXPECT_EQ(m().config.setup.user_addr, 10);
  EXPECT_EQ(m().config.setup.user_br, 0);

  t->run_for(2);
  const std::vector<sent_frame> next = sent_since(t->line(), searched_from);
  ASSERT_GE(next.size(), 2u);
  // Entry 0 is the POLL_A itself, so entry 1 is the first frame after the search; it must already
  // use the new address 21, not the old one.
  EXPECT_TRUE(next[1].text.starts_with("<21/")) << next[1];
}

TEST_F(SearchThroughSwitch, AnswersThatDoNotReportTheUnit) {
  const struct {
    const char* name;
    const char* control;
    sim::Parity switch_parity;
    const char* shown;
    int colour_role;  // 0 field_colour, 1 fault_colour
    double seconds_at_least;
  } cases[] = {
      {"the switch unit cannot find it", "silence A", sim::Parity::even, "FAILED ", 1, 0},
      {"a garbled POLL: the parity error", "", sim::Parity::odd, "NO     ", 0, 0},
      {"a silent switch unit, at the bound", "silence S", sim::Parity::even, "FAILED ", 1,
       search::switch_search_bound_seconds - 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    monitor_options options;
    options.installation_follows_setup = false;
    options.installation.line = {9600, c.switch_parity};
    start_redundant(options);
    // An empty control text means that the device is left as it is; in that case the odd parity of
    // the switch unit, against the terminal's even, does the garbling.
    if (*c.control != '\0') t->control(c.control);
    const state::comm_row before = comm(unit_a);
    const std::string asa_before = m().devices.status_fields[switch_unit][state::status_asa].value;
    search([](const search::search_context& c) { search::acquire_through_switch(c, unit_a); });

    EXPECT_EQ(search_frames().size(), 1u);
    EXPECT_EQ(t->text_at(10, 46, 7), c.shown);
    EXPECT_EQ(t->colour_at(10, 46), c.colour_role == 1 ? m().colours.fault_colour : m().colours.field_colour);
    // Without a valid report nothing may be taken over: address, rate and parity stay, and so does
    // the unit's address in the switch unit's status fields.
    for (const int f : {state::comm_address, state::comm_baud_rate, state::comm_parity}) {
      EXPECT_EQ(field(unit_a, f), before[static_cast<std::size_t>(f)].value);
    }
    EXPECT_EQ(m().devices.status_fields[switch_unit][state::status_asa].value, asa_before);
    const double waited = seconds_between(searched_from, t->now());
    EXPECT_GE(waited, c.seconds_at_least);
    // The upper bound applies to each case, so even a silent switch unit cannot hold the program
    // much beyond the limit.
    EXPECT_LT(waited, search::switch_search_bound_seconds + 0.5);
  }
}

TEST_F(SearchThroughSwitch, AHistoryThatCannotBeSavedHasItsMessageBackAfterTheSearch) {
  start_redundant();
  // Makes saving the fault history fail as on a full disk; the fault switched on next gives the
  // program something to save.
  fail_history_writes(m().platform, ENOSPC);
  t->control("fault A HPA on");
  t->run_for(13);
  const std::string message = "Fault history not saved (kept in memory): No space left on device";
  ASSERT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), message);
  // Lets the poll under way get its answer before unit A is silenced.
  wait_until_idle();
  t->control("silence A");
  search([](const search::search_context& c) { search::acquire_through_switch(c, unit_a); });
  EXPECT_TRUE(saw(watch.progress, padded("Switch unit searching for unit A: 0 s of 60 s - no polling - any key stops", 78)));
  // Progress and message share row 25, so the search covers the message while it runs and must put
  // it back at the end.
  EXPECT_EQ(t->text_at(25, 2, static_cast<int>(message.size())), message);
}

TEST_F(SearchThroughSwitch, AKeyEndsTheWaitForTheSwitchUnit) {
  start_redundant();
  t->control("silence S");
  t->press(keys::esc, 3);
  search([](const search::search_context& c) { search::acquire_through_switch(c, unit_a); });
  // The key's three seconds count from the press, so this holds only if the line is already idle
  // and search() has nothing to wait for.
  EXPECT_NEAR(seconds_between(searched_from, t->now()), 3, 0.1);
  EXPECT_TRUE(m().platform.keyboard.key_waiting());
  EXPECT_EQ(t->text_at(10, 46, 7), "NO     ");
  EXPECT_TRUE(saw(watch.progress, padded("Switch unit searching for unit A: 2 s of 60 s - no polling - any key stops", 78)));
}

// As the operator starts it: F3, the Acquire Comm? field, Space to YES, Enter.
class SearchFromCommUtilPage : public CommunicationSearch {
 protected:
  void choose_yes_and_enter(std::initializer_list<platform::dos_key> to_field) {
    t->press_function_key(3);
    t->run_for(0.3);
    for (const platform::dos_key& k : to_field) t->press(k);
    t->press(keys::space);
    t->run_for(0.3);
    // Taken before Enter, because the program reads that key at a moment of its own; a few polls
    // may therefore precede the search in search_frames().
    searched_from = t->now();
    t->press(keys::enter);  // read as soon as no poll is outstanding
  }
  // The search's frames: from its first probe on.
  std::vector<sent_frame> probes_and_after() const {
    std::vector<sent_frame> sent = search_frames();
    // Drops whatever comes before the first frame to address 1, where the search begins. With no
    // such frame the result is empty, and the size checks in the tests fail.
    const auto first = std::find_if(sent.begin(), sent.end(), [](const sent_frame& f) { return f.text.starts_with("<1/"); });
    return {first, sent.end()};
  }
};

TEST_F(SearchFromCommUtilPage, TheTransceiversValuesAppearAndPollingGoesOnAtItsRate) {
  start(single_transceiver_at(3, 2400, sim::Parity::odd));
  choose_yes_and_enter({keys::down, keys::down, keys::down});
  t->run_for(60);  // 27 probes at 19200, 9600 and 4800, three at 2400: about 52 s

  const std::vector<sent_frame> sent = probes_and_after();
  ASSERT_GT(sent.size(), 30u);
  // Entry 29 is the 30th frame: 27 probes at the three higher rates, then addresses 1, 2 and 3 at
  // 2400.
  EXPECT_EQ(sent[29], (sent_frame{"<3/PS_\r", 2400}));
  EXPECT_EQ(t->text_at(6, 44, 5), "3    ");
  EXPECT_EQ(t->text_at(7, 44, 5), "2400 ");
  EXPECT_EQ(t->text_at(8, 44, 5), "OD   ");
  EXPECT_EQ(t->text_at(10, 46, 7), "NO     ");
  EXPECT_FALSE(m().edit.edit_active);
  EXPECT_EQ(m().pos.current_screen, screens::page_id::comm_util);
  EXPECT_TRUE(saw(watch.progress, padded("Searching: address 3 of 255 at 4800 baud, 1 % - no polling - any key stops", 78)));
  EXPECT_EQ(t->text_at(25, 2, 78), std::string(78, ' '));

  // The page polls the transceiver at 2400, and it answers.
  std::size_t polls = 0;
  for (const sent_frame& f : sent) {
    // The probes of address 3 went out at 19200, 9600 and 4800 too, so they are left out; what
    // remains are polls, and these must run at 2400.
    if (f.text == "<3/PS_\r" || !f.text.starts_with("<3/")) continue;
    EXPECT_EQ(f.baud, 2400) << f;
    ++polls;
  }
  EXPECT_GT(polls, 3u);
  EXPECT_EQ(m().devices.units[unit_a].status_text, "MVX-7700 V2.10");
  EXPECT_EQ(t->text_at(15, 43, 2), "EN");  // its lock state, read after the search
}

TEST_F(SearchFromCommUtilPage, AKeyDuringTheSwitchUnitsSearchIsHandledAfterIt) {
  monitor_options options;
  options.installation_follows_setup = false;
  options.installation.address = 40;  // the switch unit is far up the range
  start(options);
  choose_yes_and_enter({keys::down, keys::down, keys::down});
  // Pressed four seconds ahead, while address 40 is still far off, so the key and not a find ends
  // the search.
  t->press(keys::down, 4);  // during the search
  t->run_for(8);

  const std::vector<sent_frame> sent = probes_and_after();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], (sent_frame{"<1/DLS_\r", 19200}));
  // The search stopped after the probe under way: the port is polling again.
  EXPECT_EQ(sent.back().baud, 9600) << sent.back();
  // The last frame must be an ordinary poll at the configured rate and not a probe, which could
  // also have gone out at 9600.
  EXPECT_FALSE(sent.back().text.ends_with("DLS_\r")) << sent.back();
  EXPECT_FALSE(m().edit.edit_active);
  EXPECT_EQ(t->text_at(10, 20, 7), "NO     ");
  // Had the search swallowed the key, the selection would still stand on Acquire Comm?, the field
  // from which it was started.
  EXPECT_EQ(m().pos.selected_field, state::comm_lock);  // Down, after the search
  EXPECT_EQ(port_baud(), 9600u);
}

}  // namespace
}  // namespace tarvok::testing
