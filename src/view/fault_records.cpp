/*
 * Turns stored fault entries into records with device, item and time split out, then filters and
 * pages them. find_faults converts each entry through record_of before passes can test it, since
 * the filter works on the derived fields.
 */
#include "view/fault_records.h"

#include "state/conversions.h"
#include "view/time_text.h"

namespace tarvok::view {
namespace {

std::string slot_of(std::string_view equipment) {
  if (equipment == "CPX") return "switch";
  if (equipment == "Unit A") return "A";
  if (equipment == "Unit B") return "B";
  return std::string(state::unpadded(equipment));
}

bool passes(const fault_record& r, const fault_filter& f) {
  if (f.device && r.device != *f.device) return false;
  if (f.item && r.item != *f.item) return false;
  // A record without a readable time fails as soon as either time bound is set.
  if (f.since_unix_ms && (!r.unix_ms || *r.unix_ms < *f.since_unix_ms)) return false;
  if (f.until_unix_ms && (!r.unix_ms || *r.unix_ms >= *f.until_unix_ms)) return false;
  return true;
}

}  // namespace

fault_record record_of(const faultlog::fault_entry& entry) {
  fault_record r;
  r.date = entry.date;
  r.time = entry.time;
  r.equipment = state::unpadded(entry.equipment);
  r.device = slot_of(r.equipment);
  const std::string_view text = entry.fault;
  const auto colon = text.find(':');
  // "HPA:  High Power Amplifier fault" gives "HPA"; a text without a colon gives an empty item,
  // not the whole text.
  r.item = state::unpadded(text.substr(0, colon == std::string_view::npos ? 0 : colon));
  r.text = state::unpadded(text);
  r.unix_ms = record_unix_ms(entry.date, entry.time);
  return r;
}

fault_page find_faults(const faultlog::fault_list& faults, const fault_filter& filter) {
  fault_page page;
  page.total = faults.count();
  std::size_t skipped = 0;
  std::size_t number = 0;
  for (auto at = faults.tail(); at != faults.end(); --at) {
    fault_record r = record_of(*at);
    // Counted before the filter, so the number is the place in the whole history.
    r.number = ++number;
    if (!passes(r, filter)) continue;
    ++page.matching;
    if (skipped < filter.offset) {
      ++skipped;
      continue;
    }
    // A full page does not end the loop: matching must still count the remaining records.
    if (page.records.size() < filter.limit) page.records.push_back(std::move(r));
  }
  return page;
}

}  // namespace tarvok::view
