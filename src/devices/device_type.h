// What describes a kind of device on the line: the queries it answers (with
// the request number each has on every unit slot it can fill), how long it
// takes to answer, how long its refusal of a value is shown, its fault items
// (where its fault status reports each, with its label and text), the poll
// sequence each page sends it, and the commands its status fields program.
// A new kind of device is one more description of this shape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "devices/request_numbers.h"

namespace tarvok::devices {

// Answer countdowns in timer ticks, for a plain answer and for a long one.
struct answer_times {
  std::uint32_t answer;
  std::uint32_t long_answer;
};

struct query {
  std::string_view command;       // mnemonic, "_" and carriage return
  bool long_answer;               // waits the long answer time
  decoder decode;                 // what reads the answer
  int comm_field;                 // the comm/util field a comm_value answer fills; -1 otherwise
  std::array<request, 3> number;  // by unit slot (switch unit, unit A, unit B); none where it cannot be
};

// One fault item: its status field, the character of the fault status (PACFS)
// and the two bits that report it there (na_bit 0: never "not available"),
// the label the status page writes before it and the fault history's text.
struct fault_item {
  int field;
  std::size_t character;
  unsigned na_bit;
  unsigned fault_bit;
  std::string_view label;
  std::string_view text;
};

// What a poll step does while one of the device's fields is being edited.
enum class when_held {
  send,                  // it is sent all the same
  restart,               // nothing is read of the device: its sequence starts again
  end_turn_and_restart,  // the turn ends, and the sequence starts again next time
};

struct poll_step {
  std::string_view mnemonic;
  when_held held = when_held::send;
  bool once = false;              // sent only while the device's once-reads are pending
  bool last_once = false;         // the once-reads are done after this step
  bool ends_turn = false;         // the device's turn ends with this step
  bool first_equipment = false;   // the run's first one opens the next device's turn instead of ending this one
};

// A page's rotation for one device: silent, it starts at step 1 (its equipment
// query); complete, it starts again at step 2. Empty: the device's turn is
// skipped on that page.
struct poll_sequence {
  std::span<const poll_step> steps;
  bool skips_duplicate_address = false;  // a device sharing an address is not polled, but marked
};

struct device_type {
  std::string_view model;
  std::span<const query> queries;
  answer_times at_fast_rates;
  answer_times at_slow_rates;     // 600 and 300 baud
  std::uint32_t refusal_ticks;    // "LOCK" or "ERR" stands this long before the old value returns
  int first_fault_field;          // the fault items' fields run from here to the status row's end
  std::span<const fault_item> fault_items;
  std::span<const std::string_view> status_commands;  // by selectable status field: "UCF_"
  poll_sequence status_polls;
  poll_sequence preselect_polls;
  poll_sequence comm_polls;
};

}  // namespace tarvok::devices
