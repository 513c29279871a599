/*
 * Drives each device's rotation on the comm/util page, one step per call: first the equipment
 * type, then the settings, and a last step that also ends the turn.
 */
#include "pages/comm_polls.h"

#include <array>
#include <string_view>

#include "pages/sender_call.h"
#include "run/session.h"

namespace tarvok::pages {
namespace {

using link::request;
using link::request_of;

// A transceiver's settings after its equipment type, XFE last.
constexpr std::array<std::string_view, 8> unit_settings{"AS", "BR", "PS", "LM", "RFJ", "RSW", "LFE", "LPE"};

void poll_comm_unit(run::session& m, int unit) {
  sender_call turn(m, unit);
  // Ten steps: ET, the eight unit_settings and XFE.
  const int step = turn.advance(10);
  turn.open(screens::page_id::comm_util);
  if (step == 1) {
    turn.send_first_equipment_query(request_of(unit, "ET"));
  } else if (step <= 9) {
    // Step 2 takes index 0, AS, and step 9 takes index 7, LPE.
    turn.send_unless_held(request_of(unit, unit_settings[static_cast<std::size_t>(step - 2)]));
  } else if (turn.held()) {
    // A held turn must still end on the last step, but without sending XFE.
    turn.end_held_turn();
  } else {
    turn.send(request_of(unit, "XFE"));
    turn.end_turn();
  }
}

}  // namespace

void poll_comm_switch(run::session& m) {
  sender_call turn(m, state::switch_unit);
  // Five steps: the equipment type, the three settings below at steps 2 to 4, and LM.
  const int step = turn.advance(5);
  turn.open(screens::page_id::comm_util);
  static constexpr request settings[] = {request::switch_asr, request::switch_br, request::switch_ps};
  if (step == 1) {
    turn.send_first_equipment_query(request::switch_et);
  } else if (step <= 4) {
    turn.send_unless_held(settings[step - 2]);
  } else if (turn.held()) {
    turn.end_held_turn();
  } else {
    turn.send(request::switch_lm);
    turn.end_turn();
  }
}

void poll_comm_unit_a(run::session& m) { poll_comm_unit(m, state::unit_a); }
void poll_comm_unit_b(run::session& m) { poll_comm_unit(m, state::unit_b); }

}  // namespace tarvok::pages
