#include "faultlog/fault_recording.h"

#include "faultlog/fault_log_file.h"

namespace tarvok::faultlog {

save_result record_faults(fault_history& history, std::span<const state::new_fault> found, const platform::Clock& clock,
                          const history_file& file) {
  save_result result;
  for (const state::new_fault& fault : found) {
    if (!history.faults.append(make_fault_entry(clock.date_text(), clock.time_text(), fault.equipment, fault.fault_text))) {
      continue;
    }
    ++history.logged;
    result = save_changed_history(history, file);
  }
  return result;
}

save_result save_changed_history(fault_history& history, const history_file& file) {
  // Before the history was read, saving would overwrite it with nothing.
  if (!history.loaded || !history.faults.changed()) return {};
  return {true, save_fault_log(file.path, history.faults, file.replace)};
}

std::string unsaved_history_text(const std::optional<platform::file_error>& failure) {
  return failure ? "Fault history not saved (kept in memory): " + failure->reason() : std::string();
}

}  // namespace tarvok::faultlog
