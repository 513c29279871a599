// The routes that act on the installation, each through the command desk:
//
//   POST   /api/v1/devices/{switch|A|B}/fields/{NAME}  {"value": "...", "confirm": false}
//   POST   /api/v1/paths/{uplink|downlink}             {"unit": "A"|"B"} or {"mode": "AUTO"|"MAN"}
//   POST   /api/v1/faults/clear-latches                F6
//   DELETE /api/v1/faults/{number}                     F8: 1 the newest record
//   DELETE /api/v1/faults                              F9: every record
//
// Each needs an operator's token; a refusal for who sent it is audited with
// what was tried. A field's or path's reply waits for the device.
#pragma once

#include "web/face_sources.h"
#include "web/http_exchange.h"

namespace tarvok::web {

response set_field(const request& r, const face_sources& s);
response switch_path(const request& r, const face_sources& s);
response clear_fault_latches(const request& r, const face_sources& s);
response remove_fault(const request& r, const face_sources& s);
response remove_all_faults(const request& r, const face_sources& s);

}  // namespace tarvok::web
