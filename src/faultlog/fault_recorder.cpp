#include "faultlog/fault_recorder.h"

#include "faultlog/fault_log_file.h"
#include "run/monitor.h"
#include "shell/program_exit.h"

namespace tarvok::faultlog {

void fault_recorder::log_fault(std::string_view equipment, std::string_view fault_text) {
  const platform::Clock& clock = m_.platform.clock;
  if (!m_.faults.append(make_fault_entry(clock.date_text(), clock.time_text(), equipment, fault_text))) return;
  if (const auto error = save_fault_log(m_.file("tarvok.flt"), m_.faults)) shell::fatal_error(m_, *error);
}

}  // namespace tarvok::faultlog
