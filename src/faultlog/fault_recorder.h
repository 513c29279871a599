// Dates, stores and saves each fault the fault decoders recognise.
#pragma once

#include "state/fault_detection.h"

namespace tarvok::run {
struct monitor;
}

namespace tarvok::faultlog {

class fault_recorder : public state::fault_logger {
 public:
  explicit fault_recorder(run::monitor& m) : m_(m) {}
  // Appends the record after the newest one and rewrites the history file;
  // a failed save ends the program. Without memory the fault is shown but
  // not recorded.
  void log_fault(std::string_view equipment, std::string_view fault_text) override;

 private:
  run::monitor& m_;
};

}  // namespace tarvok::faultlog
