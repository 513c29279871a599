#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/comm_commands.h"
#include "model/exchange.h"
#include "model/status_items.h"
#include "model/values.h"

namespace sim {

// Frequencies in thousandths of MHz, attenuations in thousandths of dB.
struct FrequencySet {
  Milli ucf = 14'250'000;
  Milli dcf = 11'950'000;
  Milli uca = 10'500;
  Milli dca = 5'000;
  friend bool operator==(const FrequencySet&, const FrequencySet&) = default;
};

enum class RfState { off, warming, on };

struct TransceiverState {
  CommSettings comm;
  bool silenced = false;
  FrequencySet current;
  RfState rf = RfState::on;
  int selected_preset = 1;  // 0: none
  std::array<std::optional<FrequencySet>, 3> presets{
      FrequencySet{}, std::nullopt, FrequencySet{14'125'000, 11'825'000, 12'000, 6'500}};
  int up_temperature = 38;  // °C
  int down_temperature = 35;
  bool rfj = false;
  bool rsw_dependent = true;
  bool lfe = true;
  bool lpe = true;
  bool xfe = false;
  NameSet faults;
  NameSet not_available;  // status items, values (UCF, ..., DCT) and options (RSW, LFE, LPE)
};

CommSettings& comm_of(TransceiverState& s);
const CommSettings& comm_of(const TransceiverState& s);

TransceiverState default_transceiver(Link link);

std::string_view transceiver_equipment_type();
Reply handle_transceiver(TransceiverState& state, const Command& command);
// As if set at the unit itself: lock and link rules do not apply, the change is at once.
Reply set_transceiver(TransceiverState& state, std::string_view mnemonic, std::string_view value);

}  // namespace sim
