// The complete program on the device model, the virtual clock and the
// headless screen, in a folder of its own: a test types keys, lets time pass
// and reads the frames on the wire, the screen and the files.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/installation.h"
#include "platform/files/line_trace.h"
#include "platform/terminal/headless_display.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen.h"
#include "platform/time/tick_timers.h"
#include "platform/time/virtual_clock.h"
#include "platform/time/virtual_waiter.h"
#include "presenting_waiter.h"
#include "run/session.h"
#include "scripted_keys.h"
#include "simulated_line.h"

namespace tarvok::testing {

struct monitor_options {
  bool redundant = true;
  int user_addr = 10;
  int user_br = 0;  // 9600
  int user_ps = 0;  // even
  int display_type = 0;
  bool write_ini = true;
  std::string answer = "\r";  // typed to the start-up question
  sim::InstallationOptions installation{};  // the simulator's side; line and addresses follow the above unless set
  bool installation_follows_setup = true;
  std::set<int> video_modes{platform::video_mode_colour};  // the modes the display accepts
  int port_open_status = 0;                                 // negative: opening the port fails so
  platform::Display* display = nullptr;  // a real renderer instead of the headless display; must outlive the run
  std::filesystem::path folder;          // another run's folder to work in; empty: a fresh one of its own
  bool reopening_port = false;  // the port as the real program has it: reopened when lost
  // What opening the port again from its name would reach (a link moved: another_line).
  platform::reopening_reach reach = platform::reopening_reach::same_device;
  bool trace = false;           // keep the line trace, in line.trace of the folder
  bool read_only = false;       // --read-only
  bool headless = false;        // --headless: no question, the events on the error stream
  run::served_faces faces{};    // as the start line names them
  std::optional<std::string> named_port;  // as --port names it
  bool service_manager = false;           // started by a service manager, whose notices are kept
  std::optional<double> watchdog_seconds;  // the interval at which it wants the watchdog pinged
};

struct service_notice {
  platform::Time at;
  std::string state;  // "READY=1", "WATCHDOG=1"
};

inline constexpr const char* simulated_port_name = "/dev/ttyUSB0";

// A single MVX-7700 at address 1, as the simulator's single installation.
inline monitor_options single_system() {
  monitor_options options;
  options.redundant = false;
  options.user_addr = 1;
  return options;
}

struct wire_frame {
  platform::Time start;  // when its first character began
  std::string text;      // "<10/ET_\r"
};

class simulated_monitor {
 public:
  explicit simulated_monitor(monitor_options options = {});
  ~simulated_monitor();

  // Start-up up to the main loop. An exit code when the program ended there.
  std::optional<int> start();
  // Main-loop passes until virtual time `t` (absolute) or the end of the program.
  void run_until(platform::Time t);
  void run_for(double seconds);
  // Presses F7 and runs to the end; the exit code.
  int stop();
  bool ended() const { return exit_code_.has_value(); }

  void press(platform::dos_key key, double after_seconds = 0);
  void press_function_key(int n, double after_seconds = 0);  // F1 to F9
  void type(std::string_view text, double after_seconds = 0);
  std::string control(std::string_view command);  // a simulator control command, now

  platform::Time now() const { return clock_.now(); }
  platform::Time main_loop_start() const { return main_loop_start_; }
  std::vector<wire_frame> frames() const;          // every frame sent so far
  std::vector<wire_frame> frames_since(platform::Time t) const;
  std::string text_at(int row, int col, int length) const { return screen_.text_at(row, col, length); }
  int colour_at(int row, int col) const { return screen_.cell(row, col).colour; }
  std::string read_file(const char* name) const;
  std::filesystem::path folder() const { return folder_; }

  run::session& program() { return *monitor_; }
  sim::Installation& installation() { return installation_; }
  platform::Screen& screen() { return screen_; }
  platform::HeadlessDisplay& display() { return display_; }
  const line_record& line() const { return record_; }
  const simulated_line& serial_line() const { return line_; }  // the PC's port: its rate and parity
  std::string output() const { return out_.str(); }
  void fail_line(bool failing) { line_.fail(failing); }  // the adapter unplugged, or back
  int reopen_attempts() const { return reopen_attempts_; }
  std::size_t waits() const { return presenting_waiter_.waits(); }  // sleeps of the program so far
  presenting_waiter& presenting() { return presenting_waiter_; }   // what the terminal was shown, and when
  std::string errors() const { return err_.str(); }
  const std::vector<service_notice>& service_notices() const { return service_notices_; }

 private:
  static sim::InstallationOptions installation_options(const monitor_options& options);
  std::unique_ptr<platform::SerialPort> open_port(bool reopening);
  void write_ini(const monitor_options& options);
  platform::Time after(double seconds) const;

  std::filesystem::path folder_;
  bool own_folder_;
  platform::VirtualClock clock_;
  platform::TickTimers timers_;
  platform::VirtualWaiter waiter_;
  platform::Screen screen_;
  platform::HeadlessDisplay display_;
  platform::Display& display_in_use_;
  presenting_waiter presenting_waiter_;  // what the program waits on: present, then the virtual wait
  platform::Keyboard keyboard_;
  scripted_keys keys_;
  sim::Installation installation_;
  line_record record_;
  simulated_line line_;
  int reopen_attempts_ = 0;
  const platform::reopening_reach reach_;
  std::unique_ptr<platform::LineTrace> trace_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<run::platform_services> services_;
  std::unique_ptr<run::session> monitor_;
  std::optional<int> exit_code_;
  std::vector<service_notice> service_notices_;
  platform::Time main_loop_start_{0};
};

double seconds_between(platform::Time from, platform::Time to);

}  // namespace tarvok::testing
