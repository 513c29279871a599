// One run of the monitor program: the platform it runs on and every piece of
// its state, owned here and handed to the subsystems by reference. It sits
// below every layer that works on it; of the layers above it includes only
// their plain state structs, never their behaviour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "faultlog/fault_list.h"
#include "link/link_state.h"
#include "link/poll_state.h"
#include "metrics/metrics_publisher.h"
#include "platform/files/atomic_file.h"
#include "platform/time/clock.h"
#include "platform/terminal/display.h"
#include "platform/files/folder_lock.h"
#include "platform/terminal/keyboard.h"
#include "platform/files/line_trace.h"
#include "platform/terminal/screen.h"
#include "platform/serial/serial_port.h"
#include "platform/time/tick_timers.h"
#include "platform/time/waiter.h"
#include "run/edit_state.h"
#include "run/page.h"
#include "run/position.h"
#include "run/schedule.h"
#include "run/terminal_state.h"
#include "setup/user_setup.h"
#include "screens/colours.h"
#include "screens/fault_log_view.h"
#include "screens/message_line_state.h"
#include "state/device_state.h"

namespace tarvok::run {
using setup::configuration;

// Opens COM port `com_port` (0 to 3); on failure returns null and a negative status.
using serial_opener = std::function<std::unique_ptr<platform::SerialPort>(int com_port, int& status)>;

// What the program runs on: the real machine, or a simulated one in tests.
struct platform_services {
  platform::Clock& clock;
  platform::TickTimers& timers;
  platform::Waiter& waiter;
  platform::Screen& screen;
  platform::Display& display;
  platform::Keyboard& keyboard;
  serial_opener open_serial;
  std::filesystem::path work_dir;            // where tarvok.ini, tarvok.flt and tarvok.key live
  std::ostream& out;                         // standard output
  std::ostream& err;                         // the error stream
  std::function<bool()> stop_requested = [] { return false; };  // a terminating signal arrived
  platform::file_replacer replace_file = platform::replace_file;  // how the kept files are written
  std::function<std::string(int com_port)> port_name = [](int) { return std::string("the serial port"); };
  platform::LineTrace* line_trace = nullptr;                    // --trace FILE, when given
};

struct monitor {
  explicit monitor(platform_services& services) : platform(services) {}

  platform_services& platform;
  std::unique_ptr<platform::FolderLock> folder_lock;  // held from start-up to the last save
  std::unique_ptr<platform::SerialPort> serial_port;

  configuration config;
  screens::colour_set colours;
  position pos;
  schedule sched;
  link::link_state link;
  link::poll_state polls;
  state::device_state devices;
  edit_state edit;
  faultlog::fault_list faults;
  screens::fault_log_view fault_view;  // the fault log page's position in the history
  terminal_state terminal;
  macro_table key_macro_table;
  page_table pages{};  // every page built so far, by id; installed at start-up
  bool fault_log_loaded = false;  // nothing may overwrite the history before it was read
  std::uint64_t faults_logged = 0;  // records made since start
  metrics::metrics_publisher metrics;
  screens::message_line_state message_line;  // row 25 of the device pages

  platform::Screen& screen() { return platform.screen; }
  bool redundant() const { return config.setup.redundant_flag == 1; }
  std::filesystem::path file(const char* name) const { return platform.work_dir / name; }
};

}  // namespace tarvok::run
