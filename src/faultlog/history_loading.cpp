/*
 * Reads the history file into a fresh list and turns the result into the state that later saves go
 * by. load_history does this at the start and puts the records in place of the history's list;
 * read_unreadable_again does it when a save finds the file marked unreadable, and joins the
 * records with those gathered in memory. Both go through read_history_file, which moves damaged
 * content aside and words the notice. A non-empty `unreadable` in the state holds back writing
 * until a later read clears it.
 */
#include "faultlog/history_loading.h"

#include <cerrno>
#include <cstring>

#include "faultlog/damaged_history.h"
#include "faultlog/fault_log_file.h"

namespace tarvok::faultlog {
namespace {

constexpr std::string_view out_of_memory = "out of memory - clear TARVOK.FLT";
constexpr std::string_view cannot_close = "Cannot close TARVOK.FLT";

std::string damaged_lines_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " damaged line" : " damaged lines");
}

struct file_read {
  history_read found;
  std::string notice;
};

// Reads the file into `into`, and moves damaged content aside (then the
// history is new). `state` learns what the file now is.
file_read read_history_file(const history_file& file, const platform::Clock& clock, fault_list& into,
                            history_file_state& state) {
  file_read r{read_fault_log(file.path, into, file.read), {}};
  const std::string name = file.path.string();
  switch (r.found.what) {
    case history_read::result::read:
      state = {};
      state.exists = true;
      state.size = r.found.size;
      // The size counts whole lines only, while the cut-short tail is still in the file, so the
      // next save writes the file whole instead of adding at its end.
      state.must_rewrite = r.found.torn;
      if (r.found.torn) r.notice = name + ": its last record was cut short (the program was ended while adding it) and is dropped";
      break;
    case history_read::result::missing:
      state = {};
      break;
    case history_read::result::unreadable:
      state = {};
      state.exists = true;
      state.unreadable = r.found.reason;
      r.notice = name + " " + r.found.reason + ": it is left as it is, and the faults are kept in memory until it can be read";
      break;
    case history_read::result::damaged: {
      const kept_aside aside = keep_damaged_aside(file.path, clock);
      state = {};
      if (!aside.path) {
        // The file stays where it is and will be read again, so records kept from it now would be
        // there twice after that read.
        into.remove_all();
        state.exists = true;
        state.unreadable = std::string("damaged, not set aside (") + std::strerror(aside.error) + ")";
        r.notice = name + " holds no fault history (" + r.found.reason + ") and cannot be moved aside (" +
                   std::strerror(aside.error) + "): it is left as it is, and the faults are kept in memory";
      } else if (into.count() == 0) {
        // `exists` stays false after the reset, which makes the next save write a new file even
        // when no fault has been added.
        state.kept_aside = aside.path->filename().string();
        r.notice = name + " holds no fault history (" + r.found.reason + "): kept whole as " + aside.path->string() +
                   ", and a new history begins";
      } else {
        // The records that read whole go on, in a file written anew from them.
        state.kept_aside = aside.path->filename().string();
        state.lines_left_out = r.found.lines_left_out;
        state.must_rewrite = true;
        r.notice = name + ": " + damaged_lines_text(r.found.lines_left_out) + " left out (the first: " + r.found.reason +
                   "); the whole file is kept as " + aside.path->string() +
                   ", and the history goes on with its " + std::to_string(into.count()) + " records";
      }
      break;
    }
    // `state` is left untouched here; each caller deals with these two results itself.
    case history_read::result::out_of_memory:
    case history_read::result::close_failed:
      break;
  }
  return r;
}

}  // namespace

history_start load_history(fault_history& history, const history_file& file, const platform::Clock& clock) {
  history.faults.remove_all();
  // A separate list, so that a read that fails halfway leaves none of its records in the history.
  fault_list read;
  const file_read r = read_history_file(file, clock, read, history.file);
  if (r.found.what == history_read::result::out_of_memory) return {std::string(out_of_memory), {}};
  if (r.found.what == history_read::result::close_failed) return {std::string(cannot_close), {}};
  if (r.found.what == history_read::result::read || r.found.what == history_read::result::damaged) {
    history.faults = std::move(read);
  }
  history.faults.mark_saved();
  // Not reached after a fatal result: save_changed_history writes nothing until this is set.
  history.loaded = true;
  return {std::nullopt, r.notice};
}

bool read_unreadable_again(fault_history& history, const history_file& file, const platform::Clock& clock) {
  fault_list older;
  history_file_state state;
  const file_read r = read_history_file(file, clock, older, state);
  if (r.found.what == history_read::result::out_of_memory || r.found.what == history_read::result::close_failed) {
    history.file.unreadable = "unreadable (" + std::string(r.found.what == history_read::result::out_of_memory
                                                                  ? std::strerror(ENOMEM)
                                                                  : r.found.reason) + ")";
    return false;
  }
  // This also clears the old `unreadable` reason, so a failure further down has to set one again.
  history.file = state;
  if (!state.unreadable.empty()) return false;
  if (r.found.what == history_read::result::read || r.found.what == history_read::result::damaged) {
    record_fields record;
    // The file's records are older, so the list's go after them: 3 read from the file and 2 in
    // memory give 5, oldest first.
    for (auto at = history.faults.begin(); at != history.faults.end(); ++at) {
      history.faults.fields(at, record);
      if (!older.append(record.date, record.time, record.equipment, record.fault)) {
        // history.faults is still complete, as only `older` was being added to; the reason set
        // here keeps this save from writing.
        history.file.unreadable = "unreadable (" + std::string(std::strerror(ENOMEM)) + ")";
        return false;
      }
    }
    history.faults = std::move(older);
  }
  // The joined list matches no file on disk, so adding at the end will not do; the caller looks at
  // this flag after the call and writes the list whole.
  history.file.must_rewrite = true;
  return true;
}

}  // namespace tarvok::faultlog
