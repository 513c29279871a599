/*
 * Runs the whole program against a simulated installation on one virtual clock, so a test decides
 * when time passes and what the operator types. The constructor wires clock, waiter, screen,
 * keyboard and line into the platform services and builds the session on them; start() comes next,
 * then run_until() gives the session its main-loop turns. Typed keys and line traffic are both
 * event sources of the virtual waiter. Start-up, loop and shutdown all leave their result in
 * exit_code_, and once it is set no more turns run.
 */
#include "simulated_monitor.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "link/line_rates.h"
#include "platform/serial/reopening_port.h"
#include "shell/config_file.h"
#include "shell/main_loop.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/stop_request.h"

namespace tarvok::testing {
namespace {

std::filesystem::path make_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvok-sim-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the string's writable buffer; afterwards
  // `pattern` holds the name of the folder it made.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a test folder");
  return pattern;
}

// 1 is odd and 2 none; 0 and every other value give even.
sim::Parity sim_parity(int user_ps) {
  return user_ps == 1 ? sim::Parity::odd : user_ps == 2 ? sim::Parity::none : sim::Parity::even;
}

// An index without a rate counts as 9600.
std::uint32_t baud_of(int user_br) {
  const link::line_rate* rate = link::rate_of_index(user_br);
  return rate != nullptr ? rate->baud : 9600;
}

}  // namespace

double seconds_between(platform::Time from, platform::Time to) {
  return std::chrono::duration<double>(to - from).count();
}

// Static, as the constructor calls it while members are still being built. When the installation
// follows the setup, redundancy, address and line settings in options.installation are
// overwritten; a test that wants the two sides to disagree must turn that flag off.
sim::InstallationOptions simulated_monitor::installation_options(const monitor_options& options) {
  sim::InstallationOptions sim = options.installation;
  if (options.installation_follows_setup) {
    sim.redundant = options.redundant;
    sim.address = options.user_addr;
    sim.line = {baud_of(options.user_br), sim_parity(options.user_ps)};
  }
  return sim;
}

// Members are built in the order the class declares them, and later ones refer to earlier ones:
// line_ keeps references to installation_, clock_ and record_. Keep that order when adding
// members.
simulated_monitor::simulated_monitor(monitor_options options)
    : folder_(options.folder.empty() ? make_folder() : options.folder),
      own_folder_(options.folder.empty()),
      clock_(platform::default_virtual_start()),
      timers_(clock_),
      waiter_(clock_, timers_),
      display_(options.video_modes),
      display_in_use_(options.display != nullptr ? *options.display : display_),
      presenting_waiter_(waiter_, display_in_use_, screen_, clock_),
      keys_(keyboard_),
      installation_(installation_options(options)),
      line_(installation_, clock_, record_),
      reach_(options.reach) {
  waiter_.add_source(keys_);
  waiter_.add_source(line_);
  if (options.write_ini) write_ini(options);
  // The port opener outlives `options`, so it captures the status and the reopening flag by value.
  services_ = std::make_unique<run::platform_services>(run::platform_services{
      clock_, timers_, presenting_waiter_, screen_, display_in_use_, keyboard_,
      [this, status = options.port_open_status, reopening = options.reopening_port](
          int, int& result) -> std::unique_ptr<platform::SerialPort> {
        result = status;
        if (status != 0) return nullptr;
        return open_port(reopening);
      },
      folder_, out_, err_});
  services_->read_only = options.read_only;
  services_->headless = options.headless;
  if (options.headless) services_->events = &err_;
  services_->faces = options.faces;
  services_->named_port = options.named_port;
  services_->operator_name = "operator";
  if (options.service_manager) {
    services_->tell_service_manager = [this](const char* state) { service_notices_.push_back({clock_.now(), state}); };
  }
  if (options.watchdog_seconds) {
    services_->watchdog_interval =
        std::chrono::duration_cast<platform::Time>(std::chrono::duration<double>(*options.watchdog_seconds));
  }
  if (options.trace) {
    std::string error;
    trace_ = platform::LineTrace::open((folder_ / "line.trace").string(), clock_, error);
    services_->line_trace = trace_.get();
  }
  // services_ is declared before monitor_ and so outlives the session built on it.
  monitor_ = std::make_unique<run::session>(*services_);
  // Queued now because start() returns only when start-up is over, which leaves a test no moment
  // to answer in between.
  if (!options.answer.empty()) keys_.type(after(0.2), options.answer);
}

std::unique_ptr<platform::SerialPort> simulated_monitor::open_port(bool reopening) {
  // The program owns and may destroy the port it gets, while line_ must stay with the test; hence
  // a forwarding wrapper each time.
  auto first = std::make_unique<borrowed_port>(line_);
  if (!reopening) return first;
  // A port opened again starts at its defaults, as a real one does.
  auto reopen = [this]() -> std::unique_ptr<platform::SerialPort> {
    // Counted before the check, so attempts on a line that is still lost count too.
    ++reopen_attempts_;
    if (line_.lost()) return nullptr;
    line_.reset_settings();
    return std::make_unique<borrowed_port>(line_);
  };
  return std::make_unique<platform::ReopeningPort>(simulated_port_name, clock_, reopen, std::move(first),
                                                   [this](const platform::SerialPort&) { return reach_; });
}

simulated_monitor::~simulated_monitor() {
  if (!own_folder_) return;
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ec);
}

void simulated_monitor::write_ini(const monitor_options& options) {
  setup::user_setup setup;
  setup.redundant_flag = options.redundant ? 1 : 0;
  setup.user_addr = options.user_addr;
  setup.user_br = options.user_br;
  setup.user_ps = options.user_ps;
  setup.display_type = options.display_type;
  // The temporary stream closes at the end of this statement, so the file is complete before
  // start() runs.
  std::ofstream(folder_ / "tarvok.ini") << shell::format_config(setup);
}

platform::Time simulated_monitor::after(double seconds) const {
  return clock_.now() + std::chrono::duration_cast<platform::Time>(std::chrono::duration<double>(seconds));
}

std::optional<int> simulated_monitor::start() {
  try {
    exit_code_ = shell::start_up(*monitor_);
  } catch (const shell::program_exit& exit) {
    exit_code_ = exit.code;
  }
  main_loop_start_ = clock_.now();
  return exit_code_;
}

void simulated_monitor::run_until(platform::Time t) {
  run::session& m = *monitor_;
  try {
    while (!exit_code_ && clock_.now() < t) {
      // Checked before each turn: a request raised in the turn that reaches `t` is acted on only
      // by a later call with a later time.
      if (m.sched.exit_request) {
        exit_code_ = shell::shut_down(m);
        return;
      }
      shell::run_main_loop_turn(m, t);
    }
  } catch (const shell::program_exit& exit) {
    exit_code_ = exit.code;
  }
}

void simulated_monitor::run_for(double seconds) { run_until(after(seconds)); }

int simulated_monitor::stop() {
  press_function_key(7);
  // Gives the program up to 100 virtual seconds to end; -1 means it was still running.
  for (int i = 0; i < 100 && !exit_code_; ++i) run_for(1);
  return exit_code_.value_or(-1);
}

void simulated_monitor::press(platform::dos_key key, double after_seconds) { keys_.press(after(after_seconds), key); }

void simulated_monitor::press_function_key(int n, double after_seconds) {
  // Function keys have consecutive scan codes: F7 is f1 + 6.
  press(platform::dos_key{true, platform::scan::f1 + n - 1}, after_seconds);
}

void simulated_monitor::type(std::string_view text, double after_seconds) { keys_.type(after(after_seconds), text); }

std::string simulated_monitor::control(std::string_view command) { return installation_.control(command, clock_.now()); }

std::vector<wire_frame> simulated_monitor::frames() const { return frames_since(platform::Time{0}); }

std::vector<wire_frame> simulated_monitor::frames_since(platform::Time t) const {
  std::vector<wire_frame> frames;
  const platform::Time character = sim::character_time(line_.baud());
  for (const line_byte& b : record_.sent) {
    // A '<' opens a frame and everything up to the next one belongs to it, so "<10/ET_\r<10/"
    // gives two frames, the second unfinished. Bytes ahead of the first '<' form a frame of their
    // own. Bytes are stamped at the end of their stop bit, so one character time is taken off to
    // get the start.
    if (b.byte == '<' || frames.empty()) frames.push_back({b.at - character, ""});
    frames.back().text.push_back(static_cast<char>(b.byte));
  }
  // Filtered only after grouping, so a frame begun before `t` is dropped whole instead of leaving
  // its tail behind.
  std::erase_if(frames, [t](const wire_frame& f) { return f.start < t; });
  return frames;
}

std::string simulated_monitor::read_file(const char* name) const {
  // A file that cannot be opened reads as an empty string, just like an empty one.
  std::ifstream in(folder_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tarvok::testing
