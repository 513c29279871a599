/*
 * Words the progress of both kinds of search and hands it to the message line under a single
 * message source; clearing is the same call with an empty text.
 */
#include "search/search_progress.h"

#include "devices/unit_slots.h"
#include "link/line_rates.h"
#include "screens/message_line.h"
#include "state/device_state.h"

namespace tarvok::search {

std::string probe_progress_text(const probe& p) {
  // The product comes before the integer division, or every percentage would be 0. The last probe
  // has number 1784 of 1785, so 178400 / 1785 shows 99 and 100 never appears.
  const int percent = p.number * 100 / probe_total;
  return "Searching: address " + std::to_string(p.address) + " of " + std::to_string(last_address) + " at " +
         std::to_string(link::rate_of_index(p.rate_index)->baud) + " baud, " + std::to_string(percent) + " % - no polling - any key stops";
}

std::string switch_search_text(int unit, int seconds, int bound_seconds) {
  // Any unit other than B is named as unit A.
  const std::string_view name = devices::slot_of(unit == state::unit_b ? state::unit_b : state::unit_a).name;
  return "Switch unit searching for " + std::string(name) + ": " + std::to_string(seconds) + " s of " +
         std::to_string(bound_seconds) + " s - no polling - any key stops";
}

void show_search_progress(const search_context& c, const std::string& text) {
  screens::set_message(c.screen, c.colours, c.message_line, screens::message_source::search_progress, text);
}

void clear_search_progress(const search_context& c) { show_search_progress(c, std::string()); }

}  // namespace tarvok::search
