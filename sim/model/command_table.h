#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/exchange.h"
#include "model/status_items.h"

namespace sim {

// One mnemonic of a device. `query` is null when the mnemonic needs a value, `program`
// null when it takes none.
template <class State>
struct CommandRow {
  std::string_view mnemonic;
  std::string (*query)(const State&);
  Reply (*program)(State&, std::string_view value);
  bool bare_form_acts = false;  // the form without a value is a command too (calibrations)
  std::string_view option{};    // reported as not installed when this name is not available
  Time query_time{};            // how long the query takes on top of the turnaround
};

// What the dispatch needs to know about the device beside its rows.
struct DeviceGuards {
  bool locked;
  const NameSet& not_available;
};

template <class State>
const CommandRow<State>* find_row(std::span<const CommandRow<State>> rows, std::string_view mnemonic) {
  for (const auto& row : rows)
    if (row.mnemonic == mnemonic) return &row;
  return nullptr;
}

template <class State>
Reply dispatch(std::span<const CommandRow<State>> rows, State& state, const Command& command, DeviceGuards guards) {
  const auto* row = find_row(rows, command.mnemonic);
  if (row == nullptr) return error_reply(ErrorCode::unknown_command);
  if (!row->option.empty() && guards.not_available.contains(row->option)) return error_reply(ErrorCode::not_installed);
  const bool has_value = !command.value.empty();
  if (has_value ? row->program == nullptr : row->query == nullptr) return error_reply(ErrorCode::out_of_range);
  const bool is_command = has_value || row->bare_form_acts;
  if (is_command && guards.locked && command.mnemonic != "LM") return error_reply(ErrorCode::locked);
  if (has_value) return row->program(state, command.value);
  return Reply{row->query(state), row->query_time, {}};
}

// A change made at the device itself: no lock, and the link settings change at once.
template <class State>
Reply set_by_row(std::span<const CommandRow<State>> rows, State& state, std::string_view mnemonic,
                 std::string_view value) {
  const auto* row = find_row(rows, mnemonic);
  if (row == nullptr || row->program == nullptr || value.empty()) return error_reply(ErrorCode::out_of_range);
  Reply reply = row->program(state, value);
  apply(reply.link_change, comm_of(state).link);
  reply.link_change = {};
  return reply;
}

}  // namespace sim
