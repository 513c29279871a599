/*
 * Runs the text commands that steer the simulated installation and answers each with a line or
 * more of text. run_control splits the line, finds the row in the commands table, checks the word
 * count and calls the row's handler. Handlers index their words without checking, so they depend
 * on the table's limits. Those that name a device resolve it with parse_device first and then
 * change it through references or the set functions. Failures come back as text starting with
 * "error: ".
 */
#include "model/control.h"

#include <array>
#include <span>
#include <vector>

#include "model/escapes.h"
#include "model/installation.h"
#include "model/status_items.h"
#include "model/values.h"

namespace sim {

namespace {

// The views point into the command line, which must outlive them.
struct Args {
  std::vector<std::string_view> words;  // words[0] is the command
  std::string_view rest;                // the line after the command word
};

using Handler = std::string (*)(Installation&, const Args&, Time);

struct ControlCommand {
  std::string_view name;
  std::string_view usage;
  std::string_view description;
  // Both limits count the command word itself, so "fault A UL on" has 4 words.
  std::size_t min_words;
  std::size_t max_words;
  Handler run;
};

// What the fault, na, silence and lock commands change on one device.
struct DeviceView {
  // The members refer into the installation, so writing through a view changes the device itself.
  NameSet& faults;
  NameSet& not_available;
  bool& silenced;
  bool& locked;
  std::span<const StatusItem> items;
  std::span<const std::string_view> na_names;
};

// CR and LF count as blanks, so a line ending left on the input adds no word.
constexpr std::string_view blanks = " \t\r\n";

Args split(std::string_view line) {
  Args args;
  std::size_t i = line.find_first_not_of(blanks);
  while (i != std::string_view::npos) {
    const auto end = std::min(line.find_first_of(blanks, i), line.size());
    args.words.push_back(line.substr(i, end - i));
    // Skips exactly one blank after the command word. Further blanks belong to rest, so "garbage
    // ab" with two blanks leaves " ab".
    if (args.words.size() == 1 && end < line.size()) args.rest = line.substr(end + 1);
    // When the last word reaches the end of the line, this search starts at line.size(), finds
    // nothing and ends the loop.
    i = line.find_first_not_of(blanks, end);
  }
  return args;
}

std::string error(std::string_view message) { return "error: " + std::string(message); }

// Names are case-sensitive. A valid name whose device this installation lacks gives nothing, just
// like an unknown name, so callers that got an id can use the device directly.
std::optional<DeviceId> parse_device(const Installation& inst, std::string_view name) {
  std::optional<DeviceId> id;
  if (name == "S") id = DeviceId::switch_unit;
  if (name == "A") id = DeviceId::unit_a;
  if (name == "B") id = DeviceId::unit_b;
  if (id && !inst.has_device(*id)) return std::nullopt;
  return id;
}

// Gives both kinds of device one shape, so flag_item and device_flag need no cases of their own.
// The id should come from parse_device, which has checked that the device exists.
DeviceView view(Installation& inst, DeviceId id) {
  if (id == DeviceId::switch_unit) {
    auto& s = inst.switch_unit();
    return {s.faults, s.not_available, s.silenced, s.comm.locked, switch_status_items(), switch_na_names()};
  }
  auto& u = inst.unit(id);
  return {u.faults, u.not_available, u.silenced, u.comm.locked, transceiver_status_items(), transceiver_na_names()};
}

std::optional<bool> parse_on_off(std::string_view word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

std::string unknown_device(const Installation& inst, std::string_view name) {
  return error("no device " + std::string(name) + (inst.redundant() ? " (S, A or B)" : " (A)"));
}

// Clearing a name that is not in the set changes nothing.
void switch_name(NameSet& set, std::string_view name, bool on) {
  if (on)
    set.emplace(name);
  else if (auto it = set.find(name); it != set.end())
    set.erase(it);
}

// fault/na <device> <ITEM> on|off
std::string flag_item(Installation& inst, const Args& a, bool fault) {
  // Device, on/off word and item are all checked before the set is touched, so an error leaves the
  // device unchanged.
  const auto id = parse_device(inst, a.words[1]);
  if (!id) return unknown_device(inst, a.words[1]);
  const auto on = parse_on_off(a.words[3]);
  if (!on) return error("say on or off");
  auto v = view(inst, *id);
  const auto item = a.words[2];
  // The two commands accept different names: fault takes the device's status items, na its list of
  // names that can be unavailable.
  const bool known = fault ? contains_name(v.items, item) : contains_name(v.na_names, item);
  if (!known) return error("no such item on " + std::string(a.words[1]) + ": " + std::string(item));
  switch_name(fault ? v.faults : v.not_available, item, *on);
  return "ok: " + std::string(a.words[0]) + " " + std::string(a.words[1]) + " " + std::string(item) + " " +
         std::string(a.words[3]);
}

std::string run_fault(Installation& inst, const Args& a, Time) { return flag_item(inst, a, true); }
std::string run_na(Installation& inst, const Args& a, Time) { return flag_item(inst, a, false); }

// Shared by silence, revive, lock and unlock: silenced_flag picks which flag is written, value is
// what it becomes, and said is the word for the reply.
std::string device_flag(Installation& inst, const Args& a, bool silenced_flag, bool value, std::string_view said) {
  const auto id = parse_device(inst, a.words[1]);
  if (!id) return unknown_device(inst, a.words[1]);
  auto v = view(inst, *id);
  (silenced_flag ? v.silenced : v.locked) = value;
  return "ok: " + std::string(a.words[1]) + " " + std::string(said);
}

std::string run_silence(Installation& inst, const Args& a, Time) { return device_flag(inst, a, true, true, "silent"); }
std::string run_revive(Installation& inst, const Args& a, Time) {
  return device_flag(inst, a, true, false, "answering");
}
std::string run_lock(Installation& inst, const Args& a, Time) { return device_flag(inst, a, false, true, "locked"); }
std::string run_unlock(Installation& inst, const Args& a, Time) {
  return device_flag(inst, a, false, false, "unlocked");
}

std::string run_set(Installation& inst, const Args& a, Time) {
  const auto id = parse_device(inst, a.words[1]);
  if (!id) return unknown_device(inst, a.words[1]);
  const auto reply = *id == DeviceId::switch_unit ? set_switch(inst.equipment(), a.words[2], a.words[3])
                                                  : set_transceiver(inst.unit(*id), a.words[2], a.words[3]);
  // A refusal is recognised by its leading '?'. Dropping three characters removes the code and
  // blank, so "?2 VALUE OUT OF RANGE" is shown as "VALUE OUT OF RANGE".
  if (reply.value.starts_with('?'))
    return error("cannot set " + std::string(a.words[2]) + " to " + std::string(a.words[3]) + " (" +
                 reply.value.substr(3) + ")");
  return "ok: " + std::string(a.words[1]) + " " + std::string(a.words[2]) + " = " + reply.value;
}

std::string run_garbage(Installation& inst, const Args& a, Time now) {
  // Decodes rest rather than the words, so blanks inside the text are sent as typed. The count in
  // the reply is taken after decoding: "garbage A\r" sends 2 bytes.
  const auto bytes = decode_escapes(a.rest);
  inst.send_raw(now, bytes);
  return "ok: " + std::to_string(bytes.size()) + " bytes sent";
}

std::string run_nobracket(Installation& inst, const Args&, Time) {
  inst.shape_next_answer({true, 0});
  return "ok: the next answer ends without ]";
}

std::string run_overlong(Installation& inst, const Args& a, Time) {
  constexpr int default_length = 300;
  constexpr int longest = 100000;
  int length = default_length;
  if (a.words.size() > 1) {
    const auto n = parse_milli(a.words[1]);
    if (!n || *n % 1000 != 0 || *n / 1000 > longest) return error("overlong takes a length up to 100000");
    // parse_milli counts in thousandths: 500 arrives as 500000 and becomes 500 again here, while
    // 1.5 arrives as 1500 and is refused above for its remainder.
    length = static_cast<int>(*n / 1000);
  }
  inst.shape_next_answer({false, static_cast<std::size_t>(length)});
  return "ok: the next answer is padded to " + std::to_string(length) + " characters";
}

std::string run_turnaround(Installation& inst, const Args& a, Time) {
  const auto ms = parse_milli(a.words[1]);
  if (!ms || *ms > 60'000'000) return error("turnaround takes milliseconds, 0 to 60000");
  // Thousandths of a millisecond are microseconds, so the parsed number is used unscaled: 2.5
  // gives 2500 microseconds.
  inst.set_turnaround(std::chrono::microseconds(*ms));
  return "ok: turnaround " + format_milli(*ms, 3) + " ms";
}

// Declared early because the table below names it, while its body needs the show helpers that come
// after the table.
std::string run_show(Installation& inst, const Args&, Time);
std::string run_help(Installation&, const Args&, Time) { return control_help(); }

// The row order is also the order of the help text. A handler that reads words[n] needs a minimum
// of at least n + 1 here; run_overlong has an optional word and checks the size itself. A new row
// also needs the array size raised.
const std::array<ControlCommand, 13> commands{{
    {"help", "help", "list the commands", 1, 1, run_help},
    {"fault", "fault <S|A|B> <ITEM> on|off", "set or clear a fault item of the fault status", 4, 4, run_fault},
    {"na", "na <S|A|B> <ITEM> on|off", "make an item, value or option (RSW LFE LPE) not available", 4, 4, run_na},
    {"silence", "silence <S|A|B>", "the device stops answering", 2, 2, run_silence},
    {"revive", "revive <S|A|B>", "the device answers again", 2, 2, run_revive},
    {"lock", "lock <S|A|B>", "lock the device's front panel setting (LM LK)", 2, 2, run_lock},
    {"unlock", "unlock <S|A|B>", "unlock the device (LM EN)", 2, 2, run_unlock},
    {"set", "set <S|A|B> <MNEMONIC> <VALUE>",
     "change a setting at the device itself (also XVA XVB P05 P32, UCT DCT; S ASA/ASB: the switch's record)", 4, 4,
     run_set},
    {"garbage", "garbage <text>", "send the text (escapes \\r \\n \\t \\0 \\\\ \\xHH) on the PC line now", 2,
     std::string_view::npos, run_garbage},
    {"nobracket", "nobracket", "the next answer is sent without its final ]", 1, 1, run_nobracket},
    {"overlong", "overlong [N]", "the next answer is padded to N characters (300) before its CR ]", 1, 2,
     run_overlong},
    {"turnaround", "turnaround <ms>", "time from the end of a frame to the answer", 2, 2, run_turnaround},
    {"show", "show", "print the state of every device", 1, 1, run_show},
}};

// The separator goes in only once text is non-empty, so there is no leading blank.
std::string names_text(const NameSet& names) {
  if (names.empty()) return "none";
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

template <class State, class Handler>
std::string query_texts(State copy, std::span<const std::string_view> mnemonics, Handler handle) {
  std::string text;
  // The empty value makes each command a query. The handler gets a copy of the state, which keeps
  // show from altering the installation, and visible_text turns the CRs of a multi-line answer
  // into <CR>, so it stays on one line.
  for (auto m : mnemonics) text += " " + std::string(m) + "=" + visible_text(handle(copy, {std::string(m), ""}).value);
  return text;
}

std::string flags_text(const NameSet& faults, const NameSet& na, bool silenced) {
  return "\n   faults: " + names_text(faults) + "; not available: " + names_text(na) +
         (silenced ? "; SILENT" : "; answering");
}

std::string show_switch(const Installation& inst) {
  constexpr std::array<std::string_view, 12> shown{"ASR", "BR",  "PS",  "LM",  "ULS",   "ULM",
                                                   "DLS", "DLM", "ASA", "ASB", "PACOS", "PACMS"};
  const auto& s = inst.switch_unit();
  // The queries run on the whole equipment, since handle_switch works on that, while the flags are
  // the switch unit's own.
  return "S:" + query_texts(inst.equipment(), shown, handle_switch) + flags_text(s.faults, s.not_available, s.silenced);
}

std::string show_unit(const Installation& inst, DeviceId id, std::string_view name) {
  constexpr std::array<std::string_view, 17> shown{"AS",  "BR",  "PS",  "LM",  "UCF", "DCF", "UCA",   "DCA",  "RF",
                                                   "PGM", "RFJ", "RSW", "LFE", "LPE", "XFE", "PACOS", "PACMS"};
  const auto& u = inst.unit(id);
  // The preset and the two temperatures are read from the unit's fields rather than queried
  // through the handler.
  return std::string(name) + ":" + query_texts(u, shown, handle_transceiver) + " SEL=" +
         std::to_string(u.selected_preset) + " UCT=" + std::to_string(u.up_temperature) +
         " DCT=" + std::to_string(u.down_temperature) + flags_text(u.faults, u.not_available, u.silenced);
}

std::string run_show(Installation& inst, const Args&, Time) {
  // Without redundancy there is only unit A to show; the switch and unit B are not touched.
  const std::string devices = inst.redundant() ? show_switch(inst) + "\n" + show_unit(inst, DeviceId::unit_a, "A") +
                                                     "\n" + show_unit(inst, DeviceId::unit_b, "B")
                                               : show_unit(inst, DeviceId::unit_a, "A");
  // Microseconds are thousandths of a millisecond, the unit format_milli takes, so 2500 reads as
  // 2.5 ms up to the formatting of decimals.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(inst.turnaround()).count();
  return devices + "\nturnaround " + format_milli(micros, 3) + " ms";
}

}  // namespace

// What the fault command sets off at the switch unit, said once below the list.
constexpr std::string_view switching_note =
    "In AUTO (ULM, DLM) the switch unit moves the uplink (downlink) off a unit that reports its UL (DL)\n"
    "fault, to the other unit when that one answers and reports UL (DL) good: fault A UL on turns ULS to B.\n"
    "It never moves to a silent or faulty unit, and never in MAN.";

std::string control_help() {
  std::string text;
  for (const auto& c : commands) {
    std::string usage(c.usage);
    // Pads the usage to 34 columns so that descriptions line up. A usage of 34 characters or more
    // still gets one blank: 40 characters become 41.
    usage.resize(std::max<std::size_t>(usage.size() + 1, 34), ' ');
    text += (text.empty() ? "" : "\n") + usage + std::string(c.description);
  }
  return text + "\n" + std::string(switching_note);
}

std::string run_control(Installation& installation, std::string_view line, Time now) {
  const Args args = split(line);
  // Blank lines and lines whose first word starts with '#' do nothing and give an empty reply, so
  // scripts can hold comments.
  if (args.words.empty() || args.words[0].starts_with('#')) return "";
  for (const auto& c : commands) {
    if (c.name != args.words[0]) continue;
    // This check is what makes the handlers' indexing valid: "fault A UL" has 3 words where 4 are
    // needed, so it gets the usage text and run_fault is not called.
    if (args.words.size() < c.min_words || args.words.size() > c.max_words) return error("usage: " + std::string(c.usage));
    return c.run(installation, args, now);
  }
  return error("unknown command " + std::string(args.words[0]) + " (try help)");
}

}  // namespace sim
