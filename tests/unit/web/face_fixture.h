// A redundant installation as the web face reads it: unit A answering with a
// fault (HPA), unit B silent with its old values, the switch on A in AUTO; a
// few events and a fault history of three records.
#pragma once

#include <deque>
#include <string>

#include "faultlog/fault_list.h"
#include "state/field_tables.h"
#include "view/events.h"
#include "view/view_building.h"
#include "web/face_sources.h"

namespace tarvok::web {

// What sources() hands out calls back into this object, so the fixture has to outlive it and must
// not be moved meanwhile.
struct face_fixture {
  state::device_state devices = state::make_device_state();
  setup::configuration config;
  link::exchange_counters counters;
  view::installation_view view;
  view::event_log events;
  faultlog::fault_list faults;
  std::string exposition = "tarvok_up{installation=\"t\"} 1\n";
  std::deque<audit::audit_entry> audit;

  face_fixture() {
    config.setup.redundant_flag = 1;
    config.baud_text = "9600";
    // Index 0 is the switch, 1 is unit A and 2 is unit B. All are set as answering first, and then
    // B alone is turned silent: it keeps its identity, its status text changes and its values are
    // marked as old.
    for (auto& u : devices.units) u.no_comm = false;
    devices.units[0].identity = devices.units[0].status_text = "CPX-880 V1.0";
    devices.units[1].identity = devices.units[1].status_text = "MVX-7700 V2.10";
    devices.units[2].identity = "MVX-7700 V2.10";
    devices.units[2].status_text = "No Communication";
    devices.units[2].no_comm = true;
    devices.units[2].values_stale = true;
    devices.status_fields[0][state::status_uls].value = "A  ";
    devices.status_fields[0][state::status_ulm].value = "AUTO";
    devices.status_fields[1][state::status_ucf].value = "14250.000";
    devices.status_fields[1][13].value = "FLT";  // HPA
    devices.status_fields[1][14].value = "OK*";  // LNA
    devices.status_fields[1][6].value = "N/A";   // UCT
    devices.status_fields[2][state::status_ucf].value = "14100.500";
    for (int i = 0; i < 3; ++i) {
      events.append({0, 1798977000000 + i, view::event_kind::field_changed, "A", "UCA", "10.5", "10.6", ""});
    }
    // The view comes after the events because it takes over their last number, here 3. A test that
    // changes devices or adds events has to rebuild, or the view still shows the former state.
    rebuild();
    // Appended from the oldest to the newest, so the last record is the latest.
    faults.append("01/02/27", "10:00:00", "Unit B", "HPA:  High Power Amplifier fault");
    faults.append("01/03/27", "09:30:00", "CPX", "XVA:  Input Power Unit A");
    faults.append("01/03/27", "11:15:42", "Unit A", "HPA:  High Power Amplifier fault");
  }

  void rebuild(bool port_up = true, view::polling_view polling = {true, view::pause_reason::none, ""}) {
    view = view::build_view({devices, config, counters, 1, {"serial port /dev/ttyUSB0", port_up}, polling, "1.0",
                             1798970000000});
    view.sequence = events.last_sequence();
  }

  face_sources sources() const {
    // The exposition is fetched through a call, so a text changed later is still seen. The desk,
    // the access rules and the waits are left empty: a test of the routes that act fills them in
    // itself.
    return {{view, events, faults}, [this] { return exposition; }, audit, {}, {}, nullptr};
  }
};

}  // namespace tarvok::web
