#include "faultlog/fault_recording.h"

#include <cerrno>

#include "faultlog/fault_log_file.h"
#include "faultlog/history_loading.h"

namespace tarvok::faultlog {
namespace {

bool save_due(const fault_history& history) {
  return history.faults.changed() || history.file.must_rewrite || !history.file.exists;
}

void write_whole(fault_history& history, const history_file& file) {
  history.file.failure = save_fault_log(file.path, history.faults, file.replace, &history.file.size);
  if (history.file.failure) return;
  history.file.exists = true;
  history.file.must_rewrite = false;
}

// The new records at the end of the file; false when it has to be written whole instead.
bool append_new(fault_history& history, const history_file& file) {
  using platform::append_outcome;
  const platform::append_result r = append_new_faults(file.path, history.faults, history.file.size, file.append,
                                                      &history.file.size);
  history.file.failure.reset();
  switch (r.outcome) {
    case append_outcome::appended: return true;
    case append_outcome::failed: history.file.failure = r.failure; return true;
    case append_outcome::failed_and_torn:
      history.file.failure = r.failure;
      history.file.must_rewrite = true;
      return true;
    case append_outcome::file_differs: break;
  }
  // A link or a folder put in its place is not written through or over; a
  // file gone or changed by hand is written again from the list.
  if (r.failure.error == ELOOP) history.file.unreadable = "is a symbolic link";
  else if (r.failure.error == EISDIR) history.file.unreadable = "is not a file";
  return !history.file.unreadable.empty();
}

}  // namespace

save_result record_faults(fault_history& history, std::span<const state::new_fault> found, const platform::Clock& clock,
                          const history_file& file) {
  save_result result;
  for (const state::new_fault& fault : found) {
    if (!history.faults.append(clock.date_text(), clock.time_text(), fault.equipment, fault.fault_text)) continue;
    ++history.logged;
    result = save_changed_history(history, file, clock);
  }
  return result;
}

save_result save_changed_history(fault_history& history, const history_file& file, const platform::Clock& clock) {
  // Before the history was read, saving would overwrite it with nothing.
  if (!history.loaded || !save_due(history)) return {};
  if (!history.file.unreadable.empty() && !read_unreadable_again(history, file, clock)) return {true, std::nullopt};
  const bool whole = history.file.must_rewrite || history.faults.removed_since_save() || !history.file.exists;
  if (whole || !append_new(history, file)) write_whole(history, file);
  return {true, history.file.failure};
}

std::string history_message(const history_file_state& file) {
  if (!file.unreadable.empty()) return "Fault history kept in memory: tarvok.flt " + file.unreadable;
  if (file.failure) return "Fault history not saved (kept in memory): " + file.failure->reason();
  if (!file.kept_aside.empty() && file.lines_left_out > 0) {
    return std::to_string(file.lines_left_out) + (file.lines_left_out == 1 ? " damaged line" : " damaged lines") +
           " left out, file kept as " + file.kept_aside;
  }
  if (!file.kept_aside.empty()) return "Damaged tarvok.flt kept as " + file.kept_aside + ", new history";
  return {};
}

}  // namespace tarvok::faultlog
