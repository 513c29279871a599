/*
 * Runs the simulator process, or passes one command to a simulator that is already running. A
 * single-threaded ppoll loop joins three inputs (termination signals, the serial port, standard
 * input) with timed work. Port bytes get arrival times and go into the installation model; its
 * answers wait there until their own time and are then written back to the port. Script and typed
 * commands enter through the same control call. All times count from the Simulator's start, so
 * model, script and waits share one clock.
 */
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/installation.h"
#include "model/script.h"
#include "model/wire_clock.h"
#include "program/demo_command.h"
#include "program/line_reader.h"
#include "program/options.h"
#include "program/port.h"
#include "program/reply_route.h"
#include "program/trace.h"

namespace simprog {

namespace {

using Clock = std::chrono::steady_clock;
using sim::Time;

// When the pty has no reader, reads fail at once; wait this long before trying again.
constexpr Time port_rest = std::chrono::milliseconds(100);

// State shared by the loop's functions, which all take it by reference. Script times count from
// its construction, because start is initialised then.
struct Simulator {
  Simulator(sim::Installation i, Port p, Trace t, std::vector<sim::ScriptLine> lines)
      : installation(std::move(i)), port(std::move(p)), trace(t), script(std::move(lines)) {}

  sim::Installation installation;
  Port port;
  Trace trace;
  std::vector<sim::ScriptLine> script;
  LineReader input{STDIN_FILENO};
  std::size_t next_script_line = 0;
  sim::WireClock wire;
  Clock::time_point start = Clock::now();
  // While set, the port is left out of polling; run clears it once the time has passed.
  std::optional<Time> port_resting_until;

  Time now() const { return std::chrono::duration_cast<Time>(Clock::now() - start); }
};

// An empty reply prints no blank line. The flush matters when stdout is a pipe: without it the
// text would stay in the buffer and a waiting reader would see nothing.
void print_reply(const std::string& text) {
  if (text.empty()) return;
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The signals must be blocked before signalfd can deliver them, otherwise their default action
// would end the process. Ignoring SIGPIPE turns a write to a closed pipe into an error return.
int termination_signals() {
  sigset_t mask;
  sigemptyset(&mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&mask, s);
  sigprocmask(SIG_BLOCK, &mask, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return signalfd(-1, &mask, SFD_NONBLOCK | SFD_CLOEXEC);
}

// Reads one burst and hands it to the model character by character, each with the time its stop
// bit would have ended at the sender's rate.
void read_port(Simulator& s) {
  std::array<std::uint8_t, 4096> buffer{};
  const auto n = read(s.port.fd(), buffer.data(), buffer.size());
  if (n <= 0) {
    // End of input or a real error starts the rest; EAGAIN and EINTR only mean there is nothing to
    // read now.
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) s.port_resting_until = s.now() + port_rest;
    return;
  }
  const auto baud = s.port.sender_baud();
  const bool seven_bits = s.installation.pc_line().parity != sim::Parity::none;
  const Time received = s.now();
  for (auto b : std::span(buffer.data(), static_cast<std::size_t>(n))) {
    const auto wire = s.port.wire_byte(b);
    const Time at = s.wire.arrival(received, baud);
    s.installation.receive(at, wire, baud);
    // The model needs the whole wire byte to judge parity, the trace only the character: at 7E2 a
    // 'C' arrives as 0xC3 and is traced as 0x43.
    s.trace.received(at, seven_bits ? wire & 0x7F : wire);
  }
}

void send_due_output(Simulator& s) {
  const Time now = s.now();
  // Read before take_output, which may put a parity change into effect once the answer announcing
  // it is out.
  const bool seven_bits = s.installation.pc_line().parity != sim::Parity::none;
  std::string out;
  for (const auto& b : s.installation.take_output(now)) {
    out += static_cast<char>(s.port.output_byte(b.byte));
    s.trace.sent(b.at, seven_bits ? b.byte & 0x7F : b.byte);
  }
  // Nobody reading the pty: the answer is lost, as on an unplugged line.
  if (!out.empty() && write(s.port.fd(), out.data(), out.size()) < 0 && errno != EAGAIN) s.port_resting_until = now + port_rest;
  if (!s.installation.next_output_time()) s.trace.line_quiet(now);
  // Comes after take_output, so a change of rate or parity that it applied reaches the port in the
  // same pass.
  s.port.follow(s.installation.pc_line());
}

void run_input_commands(Simulator& s) {
  for (const auto& line : s.input.read_lines()) {
    const routed_command routed = route_of(line);
    // The port is the program's, not the model's: it answers `line` itself.
    const std::string reply = routed.command == "line" ? "ok: pc line " + s.port.sender_line_text()
                                                       : s.installation.control(routed.command, s.now());
    print_reply(reply);
    if (!routed.reply_path.empty()) send_reply(routed.reply_path, reply);
  }
}

void run_due_script(Simulator& s) {
  // The clock is read again for each entry, so one that falls due meanwhile runs too. Stopping at
  // the first entry not yet due relies on the script being in time order.
  for (; s.next_script_line < s.script.size() && s.script[s.next_script_line].at <= s.now(); ++s.next_script_line)
    print_reply(s.installation.control(s.script[s.next_script_line].command, s.now()));
}

// Earliest of the next answer byte, the next script entry and the end of the port's rest; empty
// when none is pending, and run then waits for a descriptor alone.
std::optional<Time> next_wakeup(const Simulator& s) {
  std::optional<Time> wake = s.installation.next_output_time();
  auto consider = [&wake](Time t) { wake = wake ? std::min(*wake, t) : t; };
  if (s.next_script_line < s.script.size()) consider(s.script[s.next_script_line].at);
  if (s.port_resting_until) consider(*s.port_resting_until);
  return wake;
}

timespec as_timespec(Time t) {
  // An overdue wake-up gives a negative wait, which ppoll would reject as invalid; zero makes it
  // return at once.
  const auto ns = std::max<long long>(t.count(), 0);
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

int run(Simulator& s, int signal_fd) {
  for (;;) {
    if (s.port_resting_until && *s.port_resting_until <= s.now()) s.port_resting_until.reset();
    // Rebuilt on each pass because the set changes: a resting port or an ended input would
    // otherwise report ready at once and keep the loop spinning.
    std::vector<pollfd> fds{{signal_fd, POLLIN, 0}};
    if (!s.port_resting_until) fds.push_back({s.port.fd(), POLLIN, 0});
    if (s.input.open()) fds.push_back({s.input.fd(), POLLIN, 0});
    const auto wake = next_wakeup(s);
    const timespec timeout = as_timespec(wake ? *wake - s.now() : Time{});
    if (ppoll(fds.data(), fds.size(), wake ? &timeout : nullptr, nullptr) < 0 && errno != EINTR) return 1;
    for (const auto& f : fds) {
      if (f.revents == 0) continue;
      // The signal descriptor is first in the list, so termination wins over port and input data
      // that are ready in the same pass.
      if (f.fd == signal_fd) return 0;
      if (f.fd == s.port.fd()) read_port(s);
      if (f.fd == s.input.fd()) run_input_commands(s);
    }
    // Both run after every wake-up, whatever caused it, and output comes last so that it includes
    // what the commands just queued.
    run_due_script(s);
    send_due_output(s);
  }
}

std::optional<std::vector<sim::ScriptLine>> load_script(const std::string& path) {
  // No script is a valid empty list; nullopt is kept for a file that cannot be read or parsed.
  if (path.empty()) return std::vector<sim::ScriptLine>{};
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "tarvok-sim: cannot read %s\n", path.c_str());
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  auto script = sim::parse_script(text.str());
  if (!script.error.empty()) {
    std::fprintf(stderr, "tarvok-sim: %s: %s\n", path.c_str(), script.error.c_str());
    return std::nullopt;
  }
  return std::move(script.lines);
}

std::optional<Port> open_port(const ProgramOptions& o, const sim::Installation& installation) {
  std::string error;
  auto port = o.use_pty ? Port::open_pty(installation.pc_line(), error)
                        : Port::open_device(o.device_path, installation.pc_line(), error);
  if (!port) std::fprintf(stderr, "tarvok-sim: %s\n", error.c_str());
  return port;
}

int run_program(const ProgramOptions& o) {
  // Loaded before the port is opened, so a bad script exits with 2 without touching a device. The
  // installation comes next because the port opens at its line settings.
  auto script = load_script(o.script_path);
  if (!script) return 2;
  sim::Installation installation(o.installation);
  auto port = open_port(o, installation);
  if (!port) return 1;
  const int signal_fd = termination_signals();
  // Must precede the move of the port below; with --pty this is the path promised as the first
  // line of output.
  print_reply(port->name());
  Simulator s(std::move(installation), std::move(*port), Trace(o.trace), std::move(*script));
  return run(s, signal_fd);
}

}  // namespace

}  // namespace simprog

int main(int argc, char** argv) {
  const auto parsed = simprog::parse_options(argc, argv);
  if (const auto* shown = std::get_if<simprog::ShowText>(&parsed)) {
    std::puts(shown->text.c_str());
    return 0;
  }
  if (const auto* send = std::get_if<simprog::SendToDemo>(&parsed)) {
    const simprog::demo_reply sent = simprog::send_demo_command(simprog::demo_folder(), send->command);
    if (sent.error) {
      std::fprintf(stderr, "tarvok-sim: %s\n", sent.error->c_str());
      return 1;
    }
    // The simulator's own reason for a command it refused, and the exit code a script reads.
    const bool refused = sent.reply.starts_with("error");
    std::fputs(sent.reply.c_str(), refused ? stderr : stdout);
    return refused ? 1 : 0;
  }
  if (const auto* bad = std::get_if<simprog::BadArguments>(&parsed)) {
    std::fprintf(stderr, "tarvok-sim: %s\n", bad->message.c_str());
    return 2;
  }
  // The other three alternatives have returned by now, so std::get cannot throw here.
  return simprog::run_program(std::get<simprog::ProgramOptions>(parsed));
}
