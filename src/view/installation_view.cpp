/*
 * Looks up devices and fields by exact name and gives the enums their written names. The lookups
 * scan in order and return a pointer into the view passed in, so it is good only while that view
 * lives and its vectors are not rebuilt.
 */
#include "view/installation_view.h"

namespace tarvok::view {

const device_view* find_device(const installation_view& v, std::string_view slot) {
  for (const device_view& d : v.devices) {
    if (d.slot == slot) return &d;
  }
  return nullptr;
}

const field_view* find_field(const device_view& d, std::string_view name) {
  for (const field_view& f : d.fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// As in the two functions below, the switch has no default, so a compiler can warn of an
// enumerator left out; the return after it serves values outside the enum.
std::string_view meaning_name(meaning m) {
  switch (m) {
    case meaning::value: return "value";
    case meaning::not_read: return "not_read";
    case meaning::not_available: return "not_available";
    case meaning::ok: return "ok";
    case meaning::fault: return "fault";
    case meaning::cleared: return "cleared";
  }
  return "value";
}

std::string_view page_name(page p) {
  switch (p) {
    case page::status: return "status";
    case page::preselect: return "preselect";
    case page::comm: return "comm";
  }
  return "status";
}

std::string_view pause_reason_name(pause_reason r) {
  switch (r) {
    case pause_reason::none: return "none";
    case pause_reason::edit: return "edit";
    case pause_reason::terminal_mode: return "terminal_mode";
    case pause_reason::search: return "search";
    case pause_reason::port_lost: return "port_lost";
  }
  return "none";
}

}  // namespace tarvok::view
