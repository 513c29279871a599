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

// Writes the history file when the list changed since it was read or last
// written. A failure ends nothing: the entries stay in memory and the next
// save tries again; it is returned to the caller.
save_result save_changed_history(fault_history& history, const history_file& file);

// What the operator reads while the history is kept in memory only; empty without a failure.
std::string unsaved_history_text(const std::optional<platform::file_error>& failure);

}  // namespace tarvok::faultlog
