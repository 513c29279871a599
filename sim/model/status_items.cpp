/*
 * Holds the tables of monitored items for the switch unit and the transceivers, and packs their
 * state into the four characters of the fault status. encode_status walks one table and sets at
 * most one bit per item, in the character the table gives. The callers supply the sets of faulty
 * and unavailable names, and contains_name can check a name against a table or a name list.
 */
#include "model/status_items.h"

#include <algorithm>
#include <array>

namespace sim {

namespace {

// Fault bits lie in 0x01 to 0x04 and n/a bits in 0x10 to 0x40, so neither meets the 0x08 that is
// always set.
constexpr std::array<StatusItem, 10> switch_items{{
    {"XVA", 0, 0x01, 0},    {"XVB", 0, 0x02, 0},    {"P05", 0, 0x04, 0},    {"P32", 1, 0x01, 0},
    {"ULA", 1, 0x02, 0x20}, {"ULB", 1, 0x04, 0x40}, {"ULS", 2, 0x01, 0x10}, {"DLA", 2, 0x02, 0x20},
    {"DLB", 2, 0x04, 0x40}, {"DLS", 3, 0x01, 0x10},
}};

constexpr std::array<StatusItem, 12> transceiver_items{{
    {"RST", 0, 0x01, 0},    {"UL", 0, 0x02, 0x20},  {"DL", 0, 0x04, 0x40},  {"PS5", 1, 0x01, 0},
    {"P12", 1, 0x02, 0},    {"HPA", 1, 0x04, 0x40}, {"LNA", 2, 0x01, 0x10}, {"ULD", 2, 0x02, 0x20},
    {"DLD", 2, 0x04, 0x40}, {"ILD", 3, 0x01, 0},    {"UCM", 3, 0x02, 0x20}, {"DCM", 3, 0x04, 0x40},
}};

// ULS and DLS stand both for the switch position and for its ambiguity check.
constexpr std::array<std::string_view, 8> switch_na{"ULA", "ULB", "ULS", "DLA", "DLB", "DLS", "ULM", "DLM"};

// Names such as RF have no row in the table above, so they leave the fault status unchanged.
constexpr std::array<std::string_view, 18> transceiver_na{
    "UL",  "DL",  "HPA", "LNA", "ULD", "DLD", "UCM", "DCM", "UCF",
    "DCF", "UCA", "DCA", "RF",  "UCT", "DCT", "RSW", "LFE", "LPE"};

constexpr std::uint8_t always_set = 0x08;

}  // namespace

std::span<const StatusItem> switch_status_items() { return switch_items; }
std::span<const StatusItem> transceiver_status_items() { return transceiver_items; }
std::span<const std::string_view> switch_na_names() { return switch_na; }
std::span<const std::string_view> transceiver_na_names() { return transceiver_na; }

std::string encode_status(std::span<const StatusItem> items, const NameSet& faults, const NameSet& not_available) {
  // For the switch, XVA and ULB faulty with ULA not available gives 0x09, 0x2C, 0x08, 0x08.
  std::array<std::uint8_t, 4> chars{always_set, always_set, always_set, always_set};
  for (const auto& item : items) {
    auto& c = chars[static_cast<std::size_t>(item.char_index)];
    // An item without an n/a bit still shows its fault, even if its name is in not_available.
    const bool na = item.na_bit != 0 && not_available.contains(item.name);
    if (na)
      c |= item.na_bit;
    else if (faults.contains(item.name))
      c |= item.fault_bit;
  }
  return std::string(chars.begin(), chars.end());
}

bool contains_name(std::span<const StatusItem> items, std::string_view name) {
  return std::any_of(items.begin(), items.end(), [&](const StatusItem& i) { return i.name == name; });
}

bool contains_name(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace sim
