// One run of the terminal program: the platform it runs on and the state
// each layer owns, in the plain structs of those layers. Only the top (start-up,
// the main loop and the pages) works on the whole; everything below is handed
// the parts it uses.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "audit/audit_trail.h"
#include "commands/command_arbiter.h"
#include "faultlog/fault_history.h"
#include "input/edit_state.h"
#include "input/position.h"
#include "input/terminal_state.h"
#include "link/link_state.h"
#include "metrics/metrics_publisher.h"
#include "platform/files/appending_file.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_reading.h"
#include "platform/files/folder_lock.h"
#include "platform/files/line_trace.h"
#include "platform/serial/serial_port.h"
#include "platform/terminal/display.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen.h"
#include "platform/time/clock.h"
#include "platform/time/tick_timers.h"
#include "platform/time/waiter.h"
#include "polling/poll_sequences.h"
#include "polling/schedule.h"
#include "run/events_told.h"
#include "run/page.h"
#include "run/served_faces.h"
#include "screens/colours.h"
#include "screens/fault_log_view.h"
#include "screens/message_line_state.h"
#include "setup/key_macros.h"
#include "setup/user_setup.h"
#include "state/device_state.h"
#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::run {
struct wiring;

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
  std::function<bool()> stop_requested = [] { return false; };  // a terminating signal arrived, or the terminal went
  std::function<bool()> take_hangup = [] { return false; };     // once for each SIGHUP since the last call
  platform::file_replacer replace_file = platform::replace_file;  // how the kept files are written
  // The fault history, which is long: written whole in pieces, grown at its end, read in pieces.
  platform::piecewise_replacer replace_in_pieces = platform::replace_file_in_pieces;
  platform::file_appender append_file = platform::append_to_file;
  platform::file_reader read_file = platform::read_file_in_pieces;
  std::function<std::string(int com_port)> port_name = [](int) { return std::string("the serial port"); };
  platform::LineTrace* line_trace = nullptr;                    // --trace FILE, when given
  // The error stream when it is no terminal's screen (headless, or redirected): the start line,
  // each fault, each device and the port lost and back.
  std::ostream* events = nullptr;
  served_faces faces{};            // what the start line says the program serves
  // The service manager that started the program (systemd's notify socket), told "READY=1" and
  // "WATCHDOG=1"; empty when none listens. It wants a watchdog ping at least this often.
  std::function<void(const char* state)> tell_service_manager{};
  std::optional<platform::Time> watchdog_interval{};
  bool read_only = false;          // --read-only: nothing is sent but the polls, no fault is cleared
  bool headless = false;           // --headless: no terminal, no question, the configuration from tarvok.ini
  std::optional<std::string> named_port{};  // --port as given: COM1 to COM4 are not asked for
  std::string operator_name{};              // who sends the terminal's commands: the login name
  // The faces beside the terminal (HTTP, SNMP): each is told when the view has changed.
  std::vector<std::function<void()>> view_watchers{};
};

struct session {
  explicit session(platform_services& services) : platform(services) {}
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  platform_services& platform;
  std::unique_ptr<platform::FolderLock> folder_lock;  // held from start-up to the last save
  std::unique_ptr<platform::SerialPort> serial_port;
  std::shared_ptr<const wiring> wired;  // the line and the answer's road, once the port is open

  setup::configuration config;
  setup::macro_table key_macro_table;
  link::link_state link;                      // the exchange in flight
  commands::arbiter_state commands;           // the command whose frame is out, and those in line
  audit::audit_trail audit;                   // tarvok.audit: every action, who took it and what came of it
  polling::schedule sched;
  polling::poll_sequences polls;
  state::device_state devices;
  faultlog::fault_history history;
  screens::colour_set colours;
  screens::message_line_state message_line;   // row 25 of the device pages
  screens::fault_log_view fault_view;         // the fault log page's position in the history
  input::position pos;
  input::edit_state edit;
  input::terminal_state terminal;
  metrics::metrics_publisher metrics;
  std::optional<platform::Time> metrics_written;  // when the metrics file was last written
  bool service_ready = false;                     // the service manager was told the first cycle ran
  std::optional<platform::Time> watchdog_fed;     // when it last heard the watchdog's ping
  page_table pages{};  // every page, by id; installed at start-up
  view::installation_view view;  // what every face reads: refreshed once the passes of a wake are done
  bool view_behind = false;      // a pass did something the view has not taken yet
  view::event_log events;        // what changed, numbered
  std::int64_t started_unix_ms = 0;
  std::vector<std::string> exit_notes;  // shown at start-up; said on the error stream once the terminal is back
  events_told told;                     // what the event report last said of each device

  platform::Screen& screen() { return platform.screen; }
  bool redundant() const { return config.setup.redundant_flag == 1; }
  std::filesystem::path file(const char* name) const { return platform.work_dir / name; }
  faultlog::history_file history_file() const {
    return {file("tarvok.flt"), platform.replace_in_pieces, platform.append_file, platform.read_file};
  }
};

}  // namespace tarvok::run
