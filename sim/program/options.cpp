/*
 * Turns the command line into one of four results: settings to run with, text to show, a command
 * for a running demo, or an error message. The parser walks the arguments with a cursor, handles
 * flags and the immediate results itself, and passes options with a value to a helper that checks
 * and stores them. Parsing stops at the first error. Rules that involve several options are
 * checked after the walk, so those options may come in any order.
 */
#include "program/options.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

#include "model/values.h"

namespace simprog {

namespace {

// Shown with puts, which adds the final newline, so the last line has none. Defaults are written
// out by hand here and must be kept in step with InstallationOptions.
constexpr std::string_view usage =
    "usage: tarvok-sim (--pty | --device PATH) [options]\n"
    "Simulates the CPX-880 switch unit with two MVX-7700 transceivers (or one transceiver) on a serial line.\n"
    "  --pty                 create a pseudo-terminal and print its path as the first line\n"
    "  --device PATH         drive a real serial port at the simulated settings\n"
    "  --single              one transceiver instead of the redundant installation\n"
    "  --address N           switch unit's address (10), or the single unit's (1)\n"
    "  --unit-a-address N    unit A's address (address + 1)\n"
    "  --unit-b-address N    unit B's address (address + 2)\n"
    "  --baud RATE           300 600 1200 2400 4800 9600 19200 (9600)\n"
    "  --parity P            even, odd or none (even)\n"
    "  --turnaround MS       time from a frame to its answer (20)\n"
    "  --script FILE         control commands with times: at <seconds> <command>\n"
    "  --trace               every frame and answer on standard error\n"
    "  --help, --version\n"
    "Control commands are read from standard input, one per line; type help for the list,\n"
    "and line for the rate (and PARODD) that the PC side has set on the port.\n"
    "The switch unit switches by itself in AUTO: a unit that reports its UL (DL) fault loses the\n"
    "uplink (downlink) to the other unit if that one answers without the fault (fault A UL on: ULS B).\n"
    "usage: tarvok-sim --demo-command COMMAND\n"
    "Sends one control command to the simulator of a running tarvok --demo (through sim-control\n"
    "in its folder) and prints its reply (sim.log there has it too); exits with 1 when the\n"
    "simulator refused the command, with its reason, and at once when no demo runs.";

// Position in argv together with the value split off the current argument. inline_value is
// meaningful only while has_inline is true; it is not cleared between arguments.
struct Cursor {
  int argc;
  char** argv;
  int i = 1;
  std::string_view inline_value;  // from --name=value
  bool has_inline = false;
};

// Returns the inline value, or steps onto the next argument and returns that; nullopt at the end
// of the list. The next argument is taken whatever it looks like, so "--script --trace" names a
// file "--trace". The view points into argv, hence the copies made when values are stored.
std::optional<std::string_view> take_value(Cursor& c) {
  if (c.has_inline) return c.inline_value;
  if (c.i + 1 >= c.argc) return std::nullopt;
  return std::string_view(c.argv[++c.i]);
}

std::optional<sim::Parity> parse_parity_name(std::string_view v) {
  if (v == "even") return sim::Parity::even;
  if (v == "odd") return sim::Parity::odd;
  if (v == "none") return sim::Parity::none;
  return std::nullopt;
}

// Applies one option that takes a value; returns an error text or empty.
std::string apply_valued(std::string_view name, std::string_view v, ProgramOptions& o) {
  auto& inst = o.installation;
  if (name == "--device") {
    o.device_path = std::string(v);
  } else if (name == "--script") {
    o.script_path = std::string(v);
  } else if (name == "--address" || name == "--unit-a-address" || name == "--unit-b-address") {
    const auto a = sim::parse_address(v);
    if (!a) return std::string(name) + " takes an address from 1 to 255, not '" + std::string(v) + "'";
    (name == "--address" ? inst.address : name == "--unit-a-address" ? inst.unit_a_address : inst.unit_b_address) = *a;
  } else if (name == "--baud") {
    const auto b = sim::parse_baud(v);
    if (!b) return "--baud takes 300, 600, 1200, 2400, 4800, 9600 or 19200, not '" + std::string(v) + "'";
    inst.line.baud = *b;
  } else if (name == "--parity") {
    const auto p = parse_parity_name(v);
    if (!p) return "--parity takes even, odd or none, not '" + std::string(v) + "'";
    inst.line.parity = *p;
  } else if (name == "--turnaround") {
    // parse_milli counts thousandths, and a thousandth of a millisecond is a microsecond: "20"
    // gives 20000, stored as 20 ms, and "0.5" gives 500 µs. The limit of 60'000'000 is therefore
    // one minute.
    const auto ms = sim::parse_milli(v);
    if (!ms || *ms > 60'000'000) return "--turnaround takes milliseconds, not '" + std::string(v) + "'";
    inst.turnaround = std::chrono::microseconds(*ms);
  } else {
    return "unknown option " + std::string(name);
  }
  return {};
}

std::string check_complete(const ProgramOptions& o) {
  // The two sides are equal when both a pty and a device were given, or neither. An empty path, as
  // from "--device=", counts as not given.
  if (o.use_pty == !o.device_path.empty()) return "give either --pty or --device PATH";
  const auto& inst = o.installation;
  // An address still at -1 was not set. This has to wait for the end, since --single may follow
  // the unit addresses.
  if (!inst.redundant && (inst.unit_a_address >= 0 || inst.unit_b_address >= 0))
    return "--unit-a-address and --unit-b-address need the redundant installation";
  return {};
}

}  // namespace

ParseResult parse_options(int argc, char** argv) {
  ProgramOptions o;
  // A name listed here also needs a branch in apply_valued, and the other way round: one missing
  // here is rejected as unknown before that function is reached.
  constexpr std::array<std::string_view, 8> valued{"--device",         "--script", "--address", "--unit-a-address",
                                                   "--unit-b-address", "--baud",   "--parity",  "--turnaround"};
  // The increment steps past the option, or past its value if take_value moved the cursor on. When
  // an option is repeated, the last value stays.
  for (Cursor c{argc, argv, 1, {}, false}; c.i < argc; ++c.i) {
    std::string_view arg = argv[c.i];
    const auto eq = arg.find('=');
    // Only the first '=' splits, so "--script=a=b" gives the value "a=b". The flag is set afresh
    // for each argument, so an earlier inline value cannot leak into a later option.
    c.has_inline = arg.starts_with("--") && eq != std::string_view::npos;
    if (c.has_inline) {
      c.inline_value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (arg == "--help") return ShowText{std::string(usage)};
    if (arg == "--version") return ShowText{"tarvok-sim 1.0"};
    if (arg == "--pty" || arg == "--single" || arg == "--trace") {
      if (c.has_inline) return BadArguments{std::string(arg) + " takes no value"};
      if (arg == "--pty") o.use_pty = true;
      if (arg == "--single") o.installation.redundant = false;
      if (arg == "--trace") o.trace = true;
      continue;
    }
    if (arg == "--demo-command") {
      const auto command = take_value(c);
      if (!command) return BadArguments{"--demo-command needs a command, e.g. --demo-command help"};
      // The command must be the whole command line. "--demo-command help" ends at index 2 and
      // "--demo-command=help" at index 1, both with nothing after; "--pty --demo-command help"
      // ends at 3 and is refused.
      if (c.i + 1 != argc || c.i != (c.has_inline ? 1 : 2)) return BadArguments{"--demo-command takes no other option"};
      return SendToDemo{std::string(*command)};
    }
    // Checked before a value is taken, so a mistyped name is reported as unknown and not as
    // lacking a value.
    if (std::find(valued.begin(), valued.end(), arg) == valued.end()) return BadArguments{"unknown argument " + std::string(arg) + " (try --help)"};
    const auto v = take_value(c);
    if (!v) return BadArguments{std::string(arg) + " needs a value"};
    if (auto error = apply_valued(arg, *v, o); !error.empty()) return BadArguments{error};
  }
  if (auto error = check_complete(o); !error.empty()) return BadArguments{error};
  return o;
}

}  // namespace simprog
