#pragma once

#include "model/switch_unit.h"

namespace sim {

// The switch unit's automatic switching. A path in AUTO (uplink: ULM, downlink: DLM) leaves the
// unit carrying it when that unit reports the path's fault (UL, DL) and the other unit answers
// and reports that item good: available and not faulty. A path in MAN, or one whose other unit
// is silent, lost from the switch's record, faulty or without the item, stays where it is. A unit
// that does not answer reports nothing, so a silent carrying unit keeps the path too.
//
// The model has no clock or thread of its own and the rule has no delay, so it is evaluated
// wherever the state it reads can change or be seen: after every control command (fault, na,
// silence, revive, set, ...), and on every frame the switch unit handles, before its answer (so
// ULS, DLS and PACOS read settled positions) and again after a programming command (ULM_AUTO,
// ULS_A or POLL_B can make a move due). Nothing goes to the PC line when a path moves.
void switch_automatically(Equipment& equipment);

}  // namespace sim
