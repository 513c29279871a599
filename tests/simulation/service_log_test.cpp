// What a service's journal reads (--headless: the events on the error stream):
// at start one line of what is polled and how, a device that never answers
// said once, as one that goes silent is, and a lost port said as the port,
// not as every device it silences and then every device back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "simulated_monitor.h"

namespace tarvok::testing {
namespace {

monitor_options headless(monitor_options options = {}) {
  options.headless = true;
  options.answer = "";  // nobody types at a service
  options.reopening_port = true;
  options.faces = {{"headless", ""}};
  return options;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int count_of(const std::string& text, const std::string& line) {
  int count = 0;
  for (const std::string& l : lines_of(text)) count += l == line ? 1 : 0;
  return count;
}

struct running_service {
  simulated_monitor t;
  explicit running_service(const monitor_options& options) : t(options) {
    t.program().platform.port_name = [](int) { return std::string("serial port ") + simulated_port_name; };
  }
  void start() { ASSERT_FALSE(t.start().has_value()) << t.errors(); }
};

TEST(ServiceLog, TheStartLineNamesThePortItsLineTheAddressesAndTheFaces) {
  struct start_case {
    const char* name;
    monitor_options options;
    run::served_faces faces;
    std::string line;
  };
  monitor_options single = single_system();
  single.user_br = 3;  // 1200
  single.user_ps = 2;  // none
  const std::vector<start_case> cases{
      {"a redundant installation at 9600 baud, even parity", {}, {{"headless", ""}},
       "<6>tarvok: polling switch unit 10, unit A 11, unit B 12 on serial port /dev/ttyUSB0 at 9600 baud, even parity;"
       " serving headless"},
      {"a single transceiver at 1200 baud, no parity, with the metrics file and a face added later", single,
       {{"headless", ""}, {"metrics", "/var/lib/tarvok/tarvok.prom"}, {"http", "127.0.0.1:9187"}},
       "<6>tarvok: polling the transceiver at 1 on serial port /dev/ttyUSB0 at 1200 baud, no parity;"
       " serving headless, metrics /var/lib/tarvok/tarvok.prom, http 127.0.0.1:9187"},
  };
  for (const start_case& c : cases) {
    SCOPED_TRACE(c.name);
    monitor_options options = headless(c.options);
    options.faces = c.faces;
    running_service s(options);
    s.start();
    const std::vector<std::string> said = lines_of(s.t.errors());
    ASSERT_EQ(said.size(), 1u) << s.t.errors();
    EXPECT_EQ(said[0], c.line);
  }
}

// A dead line (wrong port, cable, power): each device is said once after its
// first time-out, however many cycles it stays silent.
TEST(ServiceLog, ADeviceThatNeverAnsweredIsSaidOnceAfterItsFirstTimeOut) {
  monitor_options options = headless();
  options.reopening_port = false;  // a dead tty is let go once in its silence: that is the port's news, not theirs
  running_service s(options);
  for (const char* device : {"silence S", "silence A", "silence B"}) s.t.control(device);
  s.start();
  s.t.run_for(14);  // one cycle: every device's first turn timed out
  const std::string after_one_cycle = s.t.errors();
  for (const char* device : {"switch unit", "unit A", "unit B"}) {
    EXPECT_EQ(count_of(after_one_cycle, "<4>tarvok: " + std::string(device) + ": no answer since start"), 1)
        << device << "\n" << after_one_cycle;
  }
  s.t.run_for(40);
  EXPECT_EQ(s.t.errors(), after_one_cycle) << "said once, however long they stay silent";

  for (const char* device : {"revive S", "revive A", "revive B"}) s.t.control(device);
  s.t.run_for(14);
  for (const char* answer : {"switch unit answers: CPX-880 V1.0", "unit A answers: MVX-7700 V2.10", "unit B answers: MVX-7700 V2.10"}) {
    EXPECT_EQ(count_of(s.t.errors(), "<6>tarvok: " + std::string(answer)), 1) << s.t.errors();
  }
}

// A tty on which nothing answers is let go of once in its silence and opened
// again from its name: said as that, not as a port lost and back.
TEST(ServiceLog, ASilentPortOpenedAgainIsSaidAsThat) {
  running_service s(headless());
  for (const char* device : {"silence S", "silence A", "silence B"}) s.t.control(device);
  s.start();
  s.t.run_for(120);
  const std::vector<std::string> said = lines_of(s.t.errors());
  ASSERT_EQ(said.size(), 5u) << s.t.errors();
  EXPECT_EQ(said[4], "<5>tarvok: nothing answered on serial port /dev/ttyUSB0 for 3 poll cycles: opened again from its name");
  EXPECT_GE(s.t.reopen_attempts(), 1);
}

// The port is said lost and back; its devices' silence meanwhile and their
// answers afterwards are not news. A device that stays silent once the port
// is back is, once.
TEST(ServiceLog, ALostPortIsSaidAsThePortNotAsEveryDeviceItSilenced) {
  for (const bool one_stays_silent : {false, true}) {
    SCOPED_TRACE(one_stays_silent ? "unit B silent when the port is back" : "every device back with the port");
    running_service s(headless());
    s.start();
    s.t.run_for(14);
    const std::string before = s.t.errors();
    ASSERT_EQ(count_of(before, "<6>tarvok: unit B answers: MVX-7700 V2.10"), 1) << before;

    s.t.fail_line(true);
    s.t.run_for(30);  // every device's turn times out, some more than once
    if (one_stays_silent) s.t.control("silence B");
    s.t.fail_line(false);
    s.t.run_for(30);

    const std::string during_and_after = s.t.errors().substr(before.size());
    std::vector<std::string> expected{"<4>tarvok: port /dev/ttyUSB0 lost - retrying",
                                      "<6>tarvok: serial port /dev/ttyUSB0 back"};
    if (one_stays_silent) expected.push_back("<4>tarvok: unit B: No Communication");
    EXPECT_EQ(lines_of(during_and_after), expected) << during_and_after;
  }
}

// A service has no row 25: its journal hears the metrics file fail, once, and
// work again.
TEST(ServiceLog, AMetricsFileThatCannotBeWrittenIsSaidOnceAndAgainWhenItWorks) {
  running_service s(headless());
  s.t.program().metrics.settings = metrics::metrics_settings{s.t.folder() / "later" / "tarvok.prom", "site"};
  s.start();
  s.t.run_for(40);  // three cycles of failing writes
  const std::string file = (s.t.folder() / "later" / "tarvok.prom").string();
  EXPECT_EQ(count_of(s.t.errors(), "<4>tarvok: " + file + ": Metrics file not written: No such file or directory"), 1)
      << s.t.errors();
  std::filesystem::create_directory(s.t.folder() / "later");
  s.t.run_for(14);
  EXPECT_EQ(count_of(s.t.errors(), "<6>tarvok: " + file + ": written again"), 1) << s.t.errors();
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tarvok::testing
