/*
 * Holds the settings common to the devices and builds their command table rows, each pairing a
 * query with a program function. The lambdas capture nothing, so they convert to the plain
 * function pointers that CommandRow stores.
 */
#pragma once

#include <string>
#include <string_view>

#include "model/command_table.h"
#include "model/exchange.h"

namespace sim {

// The communication settings every device has.
struct CommSettings {
  Link link;
  bool locked = false;
};

std::string address_text(const Link& link);
Reply program_address(std::string_view value);
std::string rate_text(const Link& link);
Reply program_rate(std::string_view value);
std::string parity_text(const Link& link);
Reply program_parity(std::string_view value);
std::string lock_text(bool locked);
Reply program_lock(bool& locked, std::string_view value);

// The rows are the same on both devices; `comm_of(state)` finds the settings.
template <class State>
constexpr CommandRow<State> address_row(std::string_view mnemonic) {
  // The program side ignores the state because the new address travels in the reply; dispatch
  // passes it on and set_by_row applies it.
  return {mnemonic, [](const State& s) { return address_text(comm_of(s).link); },
          [](State&, std::string_view v) { return program_address(v); }};
}

template <class State>
constexpr CommandRow<State> rate_row() {
  return {"BR", [](const State& s) { return rate_text(comm_of(s).link); },
          [](State&, std::string_view v) { return program_rate(v); }};
}

template <class State>
constexpr CommandRow<State> parity_row() {
  return {"PS", [](const State& s) { return parity_text(comm_of(s).link); },
          [](State&, std::string_view v) { return program_parity(v); }};
}

template <class State>
constexpr CommandRow<State> lock_row() {
  // Unlike the link rows, this one changes the state directly. dispatch lets LM through on a
  // locked device, so LM EN can unlock it.
  return {"LM", [](const State& s) { return lock_text(comm_of(s).locked); },
          [](State& s, std::string_view v) { return program_lock(comm_of(s).locked, v); }};
}

}  // namespace sim
