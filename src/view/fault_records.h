// The fault history as the faces read it: newest first, each record with the
// device and item it names and its time in ISO 8601, filtered and paged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "faultlog/fault_list.h"

namespace tarvok::view {

struct fault_record {
  std::string date;       // as stored: "MM/DD/YY"
  std::string time;       // "HH:MM:SS"
  std::string equipment;  // as stored: "CPX", "Unit A", "Unit B"
  std::string device;     // its slot: "switch", "A", "B"
  std::string item;       // the fault item: "HPA", "UL"
  std::string text;       // the whole fault text
  std::optional<std::int64_t> unix_ms;  // nothing for a record whose date does not read
  std::size_t number = 0;  // in the whole history, 1 the newest: what a face removes it by
};

struct fault_filter {
  std::optional<std::string> device;  // a slot
  std::optional<std::string> item;
  std::optional<std::int64_t> since_unix_ms;  // at or after
  std::optional<std::int64_t> until_unix_ms;  // before
  std::size_t offset = 0;  // records of the match skipped, newest first
  std::size_t limit = 100;
};

struct fault_page {
  std::size_t matching = 0;  // records that pass the filter, in all
  std::size_t total = 0;     // records in the history
  std::vector<fault_record> records;  // newest first
};

fault_record record_of(const faultlog::fault_entry& entry);
fault_page find_faults(const faultlog::fault_list& faults, const fault_filter& filter);

}  // namespace tarvok::view
