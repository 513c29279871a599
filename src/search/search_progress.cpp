#include "search/search_progress.h"

#include "faultlog/fault_recorder.h"
#include "run/monitor.h"
#include "screens/message_line.h"
#include "search/search_rates.h"
#include "state/device_state.h"

namespace tarvok::search {

std::string probe_progress_text(const probe& p) {
  const int percent = p.number * 100 / probe_total;
  return "Searching: address " + std::to_string(p.address) + " of " + std::to_string(last_address) + " at " +
         std::to_string(rate_at(p.rate_index).baud) + " baud, " + std::to_string(percent) + " % - any key stops";
}

std::string switch_search_text(int unit, int seconds, int bound_seconds) {
  const char* name = unit == state::unit_b ? "unit B" : "unit A";
  return std::string("Switch unit searching for ") + name + ": " + std::to_string(seconds) + " s of " +
         std::to_string(bound_seconds) + " s - any key stops";
}

void show_search_progress(run::monitor& m, const std::string& text) {
  screens::show_message(m.screen(), m.colours, text);
}

void clear_search_progress(run::monitor& m) {
  screens::clear_message(m.screen(), m.colours);
  // The line was the fault history's: trying the save again shows its
  // message again while the history still cannot be written.
  if (m.fault_save_failed) faultlog::save_changed_history(m);
}

}  // namespace tarvok::search
