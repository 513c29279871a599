// One recorded fault: when, on which equipment, and what.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvok::faultlog {

inline constexpr std::size_t date_size = 8;       // "MM/DD/YY"
inline constexpr std::size_t time_size = 8;       // "HH:MM:SS"
inline constexpr std::size_t equipment_size = 7;  // "CPX", "Unit A", "Unit B"
inline constexpr std::size_t fault_size = 33;     // the longest fault text

struct fault_entry {
  std::string date;
  std::string time;
  std::string equipment;
  std::string fault;
  bool operator==(const fault_entry&) const = default;
};

// Each member cut to its size, so an entry always fits the fault log screen's columns.
inline fault_entry make_fault_entry(std::string_view date, std::string_view time, std::string_view equipment,
                                    std::string_view fault) {
  return fault_entry{std::string(date.substr(0, date_size)), std::string(time.substr(0, time_size)),
                     std::string(equipment.substr(0, equipment_size)), std::string(fault.substr(0, fault_size))};
}

}  // namespace tarvok::faultlog
