// The installation as every face reads it: the devices with their fields and
// fault items, the switch's paths, the port, whether polling runs and why not,
// the counters. Plain data, a copy made from the layers' state; it never
// reaches back into them. `sequence` is the number of the last event (see
// events.h): a face that has drawn sequence N has nothing to redraw while it
// stays N.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvok::view {

// What a field's text means, as the terminal shows it by colour.
enum class meaning {
  value,          // an ordinary value
  not_read,       // nothing read yet (the "XXX" placeholders)
  not_available,  // "N/A": the device has no such item or value
  ok,             // a fault item without fault
  fault,          // "FLT": the fault stands now
  cleared,        // "OK*": the fault has cleared, latched until the latches are cleared
};

// Which page shows a field.
enum class page { status, preselect, comm };

struct field_view {
  std::string name;    // unique within its device: "UCF", "ULS", "BR", "PRESET2_UCF"
  page on = page::status;
  std::string label;   // as the page writes it before the value, without " = ": "UCF", "Baud Rate"
  std::string text;    // as the page shows it, without padding blanks
  meaning shows = meaning::value;
  std::optional<double> number;  // the text read as a number, in `unit`; none for a text that is not one
  std::string unit;    // "Hz", "V", "Cel", "dB"; empty for a plain number or a text
  bool settable = false;  // the operator can program it (on its page, or as a command)
  bool operator==(const field_view&) const = default;
};

struct fault_item_view {
  std::string item;  // "HPA", "XVA"
  std::string text;  // the fault history's text: "HPA:  High Power Amplifier fault"
  meaning state = meaning::not_read;  // not_read, ok, fault, cleared or not_available
  bool operator==(const fault_item_view&) const = default;
};

struct device_view {
  std::string slot;     // "switch", "A", "B": how the API and the MIB name it
  std::string name;     // "switch unit", "unit A", "unit B", "transceiver"
  std::string type;     // its model: "CPX-880", "MVX-7700"
  std::string address;  // the bus address as the comm/util page shows it
  bool answering = false;      // answered its last poll
  bool ever_answered = false;  // has answered since the program started
  bool stale = false;          // silent since its values were read: they no longer stand
  bool duplicate_address = false;  // shares an address with another device: not polled
  std::string identity;        // the equipment text it reported ("MVX-7700 V2.10"); empty before
  std::string status_text;     // row 2 of the pages: the identity, "No Communication", "Duplicate Address"
  std::optional<std::int64_t> last_answer_unix_ms;
  std::vector<field_view> fields;
  std::vector<fault_item_view> faults;
  bool operator==(const device_view&) const = default;
};

// The uplink or the downlink through the switch unit.
struct path_view {
  std::string name;  // "uplink", "downlink"
  std::string unit;  // "A", "B"; empty while not known
  std::string mode;  // "AUTO", "MAN"; empty while not known
  bool operator==(const path_view&) const = default;
};

// Why the installation is not polled now.
enum class pause_reason { none, edit, terminal_mode, search, port_lost };

struct polling_view {
  bool runs = false;
  pause_reason why_not = pause_reason::none;
  std::string text;  // in words, for a page or a message: empty while polling runs
  bool operator==(const polling_view&) const = default;
};

struct port_view {
  std::string name;  // "serial port /dev/ttyUSB0", "terminal server port rfc2217://..."
  bool up = true;    // open and working; false while lost and being reopened
  bool operator==(const port_view&) const = default;
};

struct counters_view {
  std::uint64_t frames_sent = 0;
  std::uint64_t answers_received = 0;
  std::uint64_t timeouts = 0;
  std::uint64_t faults_logged = 0;  // records made since start
  bool operator==(const counters_view&) const = default;
};

struct installation_view {
  std::uint64_t sequence = 0;  // the last event's number
  bool redundant = true;
  std::string baud_rate;  // the PC port's: "9600"
  std::string parity;     // "even", "odd", "none"
  port_view port;
  polling_view polling;
  std::vector<device_view> devices;  // the switch unit first; a single installation has one
  std::vector<path_view> paths;      // empty for a single transceiver
  counters_view counters;
  std::string version;
  std::int64_t started_unix_ms = 0;
  bool operator==(const installation_view&) const = default;
};

// The device of a slot name ("switch", "A", "B"); null when the installation has none.
const device_view* find_device(const installation_view& v, std::string_view slot);
// A device's field by name; null when it has none of that name.
const field_view* find_field(const device_view& d, std::string_view name);

std::string_view meaning_name(meaning m);      // "value", "not_read", "not_available", "ok", "fault", "cleared"
std::string_view page_name(page p);            // "status", "preselect", "comm"
std::string_view pause_reason_name(pause_reason r);  // "none", "edit", "terminal_mode", "search", "port_lost"

}  // namespace tarvok::view
