// The fault history's own code under kills, for tests/e2e/history_kill_check.sh:
//   tarvok-history-writer write FOLDER RUN
//     loads FOLDER/tarvok.flt as the program does at start (mending a cut
//     record), then records faults "run RUN fault N" one after another, and
//     every 16th time removes the oldest record and saves (the file written
//     whole). After each save has returned it prints "saved TEXT" or
//     "removed TEXT", so whatever it printed is on the disk; before a removal
//     "removing TEXT", as the record may be gone before the kill lets it say so.
//   tarvok-history-writer check FOLDER PRINTED
//     reads FOLDER/tarvok.flt as it stands (no mending) and checks it against
//     the lines a killed writer printed: every record whole (a last one cut
//     short is allowed), every saved one there unless its removal began, no
//     removed one there. Exit code 0 when it holds.
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "faultlog/fault_log_file.h"
#include "faultlog/fault_recording.h"
#include "faultlog/history_loading.h"
#include "platform/time/real_clock.h"

namespace {

using namespace tarvok;

int write(const std::filesystem::path& folder, const std::string& run) {
  platform::RealClock clock;
  faultlog::fault_history history;
  const faultlog::history_file file{folder / "tarvok.flt"};
  if (const auto start = faultlog::load_history(history, file, clock); start.fatal) {
    std::cerr << *start.fatal << "\n";
    return 1;
  }
  faultlog::save_changed_history(history, file, clock);  // the mend
  for (int n = 1;; ++n) {
    const std::string text = "run " + run + " fault " + std::to_string(n);
    const state::new_fault fault{"Unit A", text};
    if (faultlog::record_faults(history, {&fault, 1}, clock, file).failure) return 1;
    std::cout << "saved " << text << std::endl;
    if (n % 16 != 0) continue;
    const std::string oldest = history.faults.begin()->fault;
    std::cout << "removing " << oldest << std::endl;
    history.faults.remove(history.faults.begin());
    if (faultlog::save_changed_history(history, file, clock).failure) return 1;
    std::cout << "removed " << oldest << std::endl;
  }
}

int check(const std::filesystem::path& folder, const std::filesystem::path& printed) {
  faultlog::fault_list list;
  const faultlog::history_read r = faultlog::read_fault_log(folder / "tarvok.flt", list);
  if (r.what != faultlog::history_read::result::read) {
    std::cout << "not read as a history: " << r.reason << "\n";
    return 1;
  }
  std::set<std::string> in_file;
  for (const faultlog::fault_entry& e : list) {
    if (e.date.size() != 8 || e.time.size() != 8 || e.equipment != "Unit A" || !e.fault.starts_with("run ")) {
      std::cout << "a record not whole: " << e.date << "|" << e.time << "|" << e.equipment << "|" << e.fault << "\n";
      return 1;
    }
    in_file.insert(e.fault);
  }
  std::ifstream lines(printed);
  std::set<std::string> saved;
  std::set<std::string> removing;
  std::set<std::string> removed;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("saved ")) saved.insert(line.substr(6));
    if (line.starts_with("removing ")) removing.insert(line.substr(9));
    if (line.starts_with("removed ")) removed.insert(line.substr(8));
  }
  for (const std::string& text : saved) {
    if (!removing.contains(text) && !in_file.contains(text)) {
      std::cout << "lost: " << text << "\n";
      return 1;
    }
  }
  for (const std::string& text : removed) {
    if (in_file.contains(text)) {
      std::cout << "removed but there: " << text << "\n";
      return 1;
    }
  }
  std::cout << list.count() << " records whole" << (r.torn ? ", a last one cut short" : "") << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 4 && mode == "write") return write(argv[2], argv[3]);
  if (argc == 4 && mode == "check") return check(argv[2], argv[3]);
  std::cerr << "usage: tarvok-history-writer write FOLDER RUN | check FOLDER PRINTED\n";
  return 2;
}
