// tarvok: the monitor and control terminal on the real machine.
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "audit/audit_trail.h"
#include "platform/files/atomic_file.h"
#include "platform/files/host_name.h"
#include "platform/files/login_name.h"
#include "platform/files/line_trace.h"
#include "platform/net/listening_socket.h"
#include "platform/files/priority_lines.h"
#include "platform/serial/device_path_check.h"
#include "platform/serial/open_port.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/terminal/curses_display.h"
#include "platform/terminal/headless_display.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen.h"
#include "platform/time/poll_waiter.h"
#include "platform/time/real_clock.h"
#include "platform/time/signal_watch.h"
#include "platform/time/tick_timers.h"
#include "run/session.h"
#include "setup/access_tokens.h"
#include "setup/kept_file_check.h"
#include "shell/command_line.h"
#include "shell/demo.h"
#include "shell/program.h"
#include "shell/snmp_attachment.h"
#include "shell/service_notify.h"
#include "shell/terminal_refusal.h"
#include "shell/web_serving.h"
#include "web/access_check.h"

namespace {

using namespace tarvok;

// Follows /proc/self/exe to the running executable, so the simulator beside it is found whatever
// folder the program was started from. If the link cannot be read, the current folder is used.
std::filesystem::path own_folder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

// A port override wins over the COM number. Override text that does not parse gives a default
// port_address, and the error text is dropped, so messages about it have to come from elsewhere.
platform::port_address address_of(const std::optional<std::string>& port_override, int com_port) {
  std::string unused;
  if (port_override) return platform::parse_port_address(*port_override, unused).value_or(platform::port_address{});
  platform::port_address device;
  device.path = platform::com_port_path(com_port);
  return device;
}

// What --metrics and --metrics-label ask for; a relative file is taken from
// the folder the program was started in, also for the demo.
std::optional<metrics::metrics_settings> metrics_of(const shell::command_line& options) {
  if (!options.metrics_file) return std::nullopt;
  return metrics::metrics_settings{std::filesystem::absolute(*options.metrics_file),
                                   options.metrics_label.value_or(platform::host_name())};
}

// No file an option writes may be one the terminal keeps, in its own folder
// or (for the demo) in the folder it was started in.
std::optional<std::string> kept_file_refusal(const std::vector<setup::named_file>& written,
                                             const std::filesystem::path& work_dir) {
  return setup::refuse_kept_files(written, {work_dir, std::filesystem::current_path()});
}

// How the program runs: on a terminal (perhaps read-only), or without one.
struct run_mode {
  bool read_only = false;
  bool headless = false;
  std::optional<std::string> snmp_socket;  // --snmp
  std::vector<setup::named_file> written;   // every file an option names for writing
  std::unique_ptr<platform::ListeningSocket> http{};  // --http, opened at the start
  std::string http_label{};                           // its /metrics' installation label
  bool http_tokens_for_reading = false;               // --http-tokens-for-reading
  snmp::make_face_function make_snmp_face = nullptr;  // --snmp's, from its module loaded at the start
  web::start_face_function start_http_face = nullptr;  // --http's, likewise
};

// A face's module, loaded before anything else: a face that cannot come
// ends the start, the option named.
template <typename Function>
bool take_module(const std::variant<Function, std::string>& loaded, const char* option, Function& entry) {
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    platform::write_line(std::cerr, platform::priority::error, std::string(option) + ": " + *why);
    return false;
  }
  entry = std::get<Function>(loaded);
  return true;
}

bool load_snmp(run_mode& mode) {
  return !mode.snmp_socket || take_module(shell::load_snmp_module(), "--snmp", mode.make_snmp_face);
}

// Who may use the HTTP face: tarvok.tokens of the working folder, read once
// at start. A file others may read is refused with the program.
std::optional<web::access_rules> http_access(const run_mode& mode, const std::filesystem::path& work_dir) {
  setup::token_file read = setup::read_token_file(work_dir / "tarvok.tokens");
  if (read.refusal) {
    platform::write_line(std::cerr, platform::priority::error, "--http: " + *read.refusal);
    return std::nullopt;
  }
  // --read-only is the session's to say, for every face alike.
  return web::access_rules{.tokens = std::move(read.tokens), .tokens_for_reading = mode.http_tokens_for_reading};
}

// --http's socket, opened before anything else: a port in use ends the start.
bool open_http(const shell::command_line& options, run_mode& mode) {
  if (!options.http) return true;
  if (!take_module(shell::load_http_module(), "--http", mode.start_http_face)) return false;
  std::string error;
  mode.http = platform::ListeningSocket::open(*options.http, error);
  if (!mode.http) platform::write_line(std::cerr, platform::priority::error, "--http " + error);
  mode.http_label = options.metrics_label.value_or(platform::host_name());
  return mode.http != nullptr;
}

int run_terminal(const std::optional<std::string>& port_override, const std::optional<std::string>& trace_path,
                 const std::filesystem::path& work_dir, const std::optional<metrics::metrics_settings>& metrics,
                 run_mode mode, shell::simulated_installation* sim = nullptr) {
  if (const auto refused = kept_file_refusal(mode.written, work_dir)) {
    platform::write_line(std::cerr, platform::priority::error, *refused);
    return 2;
  }
  std::optional<web::access_rules> access;
  if (mode.http) {
    access = http_access(mode, work_dir);
    if (!access) return 1;
  }
  if (metrics) platform::remove_stale_temporary(metrics->file);
  platform::SignalWatch signals;
  platform::RealClock clock;
  std::unique_ptr<platform::LineTrace> trace;
  if (trace_path) {
    std::string error;
    trace = platform::LineTrace::open(*trace_path, clock, error);
    if (!trace) {
      platform::write_line(std::cerr, platform::priority::error, error);
      return 1;
    }
  }

  platform::TickTimers timers(clock);
  platform::PollWaiter waiter(clock, timers);
  platform::Screen screen;
  platform::Keyboard keyboard;
  // Without a terminal the pages are still drawn, into the screen model alone.
  std::unique_ptr<platform::CursesDisplay> terminal;
  platform::HeadlessDisplay no_terminal;
  if (!mode.headless) terminal = std::make_unique<platform::CursesDisplay>();
  platform::Display& display = terminal ? static_cast<platform::Display&>(*terminal) : no_terminal;

  bool hung_up = false;
  waiter.add_source(signals.fd(), [] { return short{POLLIN}; }, [&](short) {
    signals.on_ready();
    if (signals.take_resize() && terminal) terminal->terminal_resized();
    hung_up |= signals.take_hangup();
  });
  // SIGHUP does not end the program; a terminal that is gone (its window
  // closed, the SSH connection dropped) does, as F7 would.
  bool terminal_gone = false;
  if (terminal) {
    waiter.add_source(
        STDIN_FILENO, [&] { return terminal->input_fd() >= 0 && !terminal_gone ? short{POLLIN} : short{0}; },
        [&](short revents) {
          terminal_gone |= (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
          if (!terminal_gone) terminal->pump_input(keyboard);
        });
    waiter.set_before_sleep([&] { terminal->present(screen); });
  }
  std::unique_ptr<web::face> web_face;
  if (mode.http) {
    std::string error;
    web_face.reset(mode.start_http_face(mode.http, clock, error));
    if (!web_face) {
      platform::write_line(std::cerr, platform::priority::error, "--http " + error);
      return 1;
    }
    shell::serve_on_wait(*web_face, waiter);
  }
  if (sim) {
    waiter.add_source(
        sim->output_fd(), [sim] { return sim->output_fd() >= 0 ? short{POLLIN} : short{0}; },
        [sim](short) { sim->forward_output(); });
  }

  run::session* running = nullptr;
  run::platform_services services{
      clock, timers, waiter, screen, display, keyboard,
      [&](int com_port, int& status) -> std::unique_ptr<platform::SerialPort> {
        const platform::port_address address = address_of(port_override, com_port);
        auto opener = std::make_shared<platform::PortOpener>(address, clock);
        auto first = opener->open(status);
        if (!first) return nullptr;
        auto port = std::make_unique<platform::ReopeningPort>(
            address.name(), clock,
            [opener]() -> std::unique_ptr<platform::SerialPort> {
              int status = 0;
              return opener->open(status);
            },
            std::move(first),
            [opener](const platform::SerialPort& held) { return opener->reopening_would_reach(held); });
        platform::ReopeningPort* raw = port.get();
        // The port being watched changes when it is reopened; none once the program let go of it.
        auto watched = [&running, raw]() -> platform::DescriptorPort* {
          return running && running->serial_port.get() == raw ? raw->watched() : nullptr;
        };
        waiter.add_source([watched] { return watched() ? watched()->fd() : -1; },
                          [watched] { return watched() ? watched()->wanted_events() : short{0}; },
                          [watched](short revents) {
                            if (platform::DescriptorPort* p = watched()) p->on_ready(revents);
                          });
        return port;
      },
      work_dir, std::cout, std::cerr, [&] { return signals.requested() || terminal_gone; }};
  services.take_hangup = [&] { return std::exchange(hung_up, false); };
  services.line_trace = trace.get();
  services.read_only = mode.read_only;
  services.headless = mode.headless;
  // A terminal's error stream is its screen, which the pages own while they run.
  if (mode.headless || ::isatty(STDERR_FILENO) == 0) services.events = &std::cerr;
  services.faces.push_back({mode.headless ? "headless" : "terminal", ""});
  services.operator_name = platform::login_name();
  if (metrics) services.faces.push_back({"metrics", metrics->file.string()});
  if (port_override) services.named_port.emplace(*port_override);
  shell::connect_service_manager(services);
  services.port_name = [&](int com_port) {
    const platform::port_address address = address_of(port_override, com_port);
    if (address.what != platform::port_address::kind::device) return "terminal server port " + address.name();
    return address.path.empty() ? "COM" + std::to_string(com_port + 1) + " (no such port)" : "serial port " + address.path;
  };
  run::session m(services);
  m.metrics.settings = metrics;
  const auto snmp =
      mode.make_snmp_face ? shell::attach_snmp_face(m, waiter, mode.make_snmp_face, *mode.snmp_socket) : nullptr;
  if (web_face) shell::attach_web_face(*web_face, m, mode.http_label, std::move(*access));
  running = &m;
  const int code = shell::run_monitor(m);
  running = nullptr;
  return code;
}

int run_demo(const std::optional<std::string>& trace_path, const std::optional<metrics::metrics_settings>& metrics,
             run_mode mode) {
  // A terminal the demo cannot be shown on is refused before its folder is made.
  if (platform::CursesDisplay terminal; !terminal.can_show_pages()) {
    shell::refuse_terminal(std::cout, std::cerr, terminal.get_video_config());
    return 1;
  }
  const std::filesystem::path folder = shell::demo_folder();
  if (const auto error = shell::prepare_demo_folder(folder)) {
    platform::write_line(std::cerr, platform::priority::error, *error);
    return 1;
  }
  std::string error;
  auto sim = shell::simulated_installation::start(own_folder() / "tarvok-sim", folder, error);
  if (!sim) {
    platform::write_line(std::cerr, platform::priority::error, error);
    return 1;
  }
  return run_terminal(sim->pty_path(), trace_path, folder, metrics, std::move(mode), &*sim);
}

// 0 while the chain holds; 1 with the first line that no longer holds.
int verify_audit(const std::filesystem::path& file) {
  const audit::verification v = audit::verify_audit_file(file);
  if (v.intact) {
    std::cout << file.string() << ": " << v.lines << " lines, the chain holds\n";
    return 0;
  }
  std::cout << file.string() << ": " << v.reason << "\n";
  return 1;
}

// The token is printed once: only its hash is kept.
int make_token(const std::string& name, const std::string& role) {
  const auto kept = setup::add_token(std::filesystem::current_path() / "tarvok.tokens", name, *setup::role_named(role));
  if (!kept.refusal.empty()) {
    platform::write_line(std::cerr, platform::priority::error, kept.refusal);
    return 2;
  }
  std::cout << kept.token << "\n";
  std::cerr << "tarvok: token " << name << " (" << role << ") added to tarvok.tokens; it is shown only this once\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const shell::command_line options = shell::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.what) {
    case shell::command_line::action::help:
      std::cout << shell::usage_text();
      return 0;
    case shell::command_line::action::version:
      std::cout << "tarvok " << TARVOK_VERSION << "\n";
      return 0;
    case shell::command_line::action::error:
      std::cerr << platform::priority_prefix(platform::priority::error) << options.error << "\n";
      return 2;
    case shell::command_line::action::verify_audit: return verify_audit(options.audit_file);
    case shell::command_line::action::new_token: return make_token(options.token_name, options.token_role);
    case shell::command_line::action::demo:
    case shell::command_line::action::run:
      break;
  }
  run_mode mode{options.read_only, options.headless, options.snmp, shell::files_written(options)};
  mode.http_tokens_for_reading = options.http_tokens_for_reading;
  if (options.what == shell::command_line::action::demo) {
    if (!load_snmp(mode) || !open_http(options, mode)) return 1;
    return run_demo(options.trace, metrics_of(options), std::move(mode));
  }
  if (options.port) {
    if (const auto refusal = shell::own_terminal_refusal(*options.port)) {
      std::cerr << platform::priority_prefix(platform::priority::error) << *refusal << "\n";
      return 2;
    }
    // A terminal server is only known once connected, and one that is down at
    // the start is waited for as a lost port: only a device path is looked at.
    std::string unused;
    const auto address = platform::parse_port_address(*options.port, unused);
    if (address && address->what == platform::port_address::kind::device) {
      if (const auto problem = platform::device_path_problem(address->path)) {
        platform::write_line(std::cerr, platform::priority::error,
                             "cannot open serial port " + address->path + ": " + *problem);
        return 1;
      }
    }
  }
  if (!load_snmp(mode) || !open_http(options, mode)) return 1;
  return run_terminal(options.port, options.trace, std::filesystem::current_path(), metrics_of(options),
                      std::move(mode));
}
