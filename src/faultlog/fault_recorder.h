// Dates, stores and saves each fault the fault decoders recognise.
#pragma once

#include <optional>

#include "platform/files/atomic_file.h"
#include "state/fault_detection.h"

namespace tarvok::run {
struct monitor;
}

namespace tarvok::faultlog {

class fault_recorder : public state::fault_logger {
 public:
  explicit fault_recorder(run::monitor& m) : m_(m) {}
  // Appends the record after the newest one and saves the history. Without
  // memory the fault is shown but not recorded.
  void log_fault(std::string_view equipment, std::string_view fault_text) override;

 private:
  run::monitor& m_;
};

// Writes the history file when the list changed since it was read or last
// written. A failure ends nothing: the entries stay in memory, the message line
// says why, and the next save tries again; it is returned to the caller.
std::optional<platform::file_error> save_changed_history(run::monitor& m);

}  // namespace tarvok::faultlog
