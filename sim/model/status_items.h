#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace sim {

// Names of the items that are faulty, or not available, on one device.
using NameSet = std::set<std::string, std::less<>>;

// One monitored item of the fault status answer: its character and bits.
struct StatusItem {
  std::string_view name;
  int char_index;
  std::uint8_t fault_bit;
  std::uint8_t na_bit;  // 0: the item is always available
};

std::span<const StatusItem> switch_status_items();
std::span<const StatusItem> transceiver_status_items();

// Four characters, each with 0x08 set; a not-available item never shows its fault bit.
std::string encode_status(std::span<const StatusItem> items, const NameSet& faults, const NameSet& not_available);

// Every name `na` takes for a device: its fault items with an n/a bit, plus the values
// and options that can be unavailable.
std::span<const std::string_view> switch_na_names();
std::span<const std::string_view> transceiver_na_names();

bool contains_name(std::span<const StatusItem> items, std::string_view name);
bool contains_name(std::span<const std::string_view> names, std::string_view name);

}  // namespace sim
