/*
 * Maps the view's enumerators and words to the MIB's numbers case by case, so reordering a view
 * enum does not change what a manager reads. The enum switches have no default, which lets a
 * compiler warn about an enumerator without a case.
 */
#include "snmp/mib_enumerations.h"

namespace tarvok::snmp {

std::int64_t meaning_number(view::meaning m) {
  switch (m) {
    case view::meaning::value: return 1;
    case view::meaning::not_read: return 2;
    case view::meaning::not_available: return 3;
    case view::meaning::ok: return 4;
    case view::meaning::fault: return 5;
    case view::meaning::cleared: return 6;
  }
  // Reached only by a value outside the listed cases, which is then reported as value(1).
  return 1;
}

std::int64_t page_number(view::page p) {
  switch (p) {
    case view::page::status: return 1;
    case view::page::preselect: return 2;
    case view::page::comm: return 3;
  }
  return 1;
}

std::int64_t pause_number(view::pause_reason r) {
  switch (r) {
    case view::pause_reason::none: return 1;
    case view::pause_reason::edit: return 2;
    case view::pause_reason::terminal_mode: return 3;
    case view::pause_reason::search: return 4;
    case view::pause_reason::port_lost: return 5;
  }
  return 1;
}

std::int64_t parity_number(std::string_view parity) {
  if (parity == "even") return 1;
  if (parity == "odd") return 2;
  if (parity == "none") return 3;
  // The comparison is exact and case-sensitive, so "Even" also ends here.
  return 4;
}

std::int64_t path_unit_number(std::string_view unit) {
  if (unit == "A") return 2;
  if (unit == "B") return 3;
  // An empty or unfamiliar unit becomes unknown(1).
  return 1;
}

std::int64_t path_mode_number(std::string_view mode) {
  if (mode == "AUTO") return 2;
  if (mode == "MAN") return 3;
  return 1;
}

}  // namespace tarvok::snmp
