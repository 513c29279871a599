// Dates, stores and saves each fault the fault decoders found.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "faultlog/fault_history.h"
#include "platform/time/clock.h"
#include "state/fault_detection.h"

namespace tarvok::faultlog {

struct save_result {
  bool attempted = false;                      // the list had changed, and its file was written or tried
  std::optional<platform::file_error> failure;
};

// Appends a record for each fault after the newest one, dated now, saving
// the history after each. Without memory a fault is not recorded.
save_result record_faults(fault_history& history, std::span<const state::new_fault> found, const platform::Clock& clock,
                          const history_file& file);

// Brings the history file up to the list when the list changed since it was
// read or last written: the new records are added at its end; it is written
// whole (atomically) when records were removed, when it has to be mended, or
// when it is made. A failure ends nothing: the records stay in memory and
// the next save tries again. While the file cannot be read, it is read again
// first and nothing is written until that works.
save_result save_changed_history(fault_history& history, const history_file& file, const platform::Clock& clock);

// What row 25 says of the history; empty when all is well.
std::string history_message(const history_file_state& file);

}  // namespace tarvok::faultlog
