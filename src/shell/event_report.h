// Without a terminal, what happens to the installation goes to the error
// stream, one line each, with the priority prefixes journald reads: each new
// fault, each device lost and found again, the port lost and back.
#pragma once

#include <array>
#include <string_view>

#include "state/answer_decoding.h"
#include "state/device_state.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::shell {

// "<4>": a warning, "<6>": information.
inline constexpr std::string_view warning_prefix = "<4>";
inline constexpr std::string_view notice_prefix = "<6>";

// Which devices are marked silent now.
std::array<bool, state::unit_count> silent_units(const state::device_state& devices);
// After a poll answer: the faults it brought, and a device that answers again.
void tell_answer_events(run::session& m, const state::answer_changes& changes,
                        const std::array<bool, state::unit_count>& silent_before);
void tell_device_lost(run::session& m, int unit);
// Anything else worth a warning: what became of a damaged history at start.
void tell_warning(run::session& m, std::string_view text);
// Anything else worth knowing: a face that has found its peer.
void tell_notice(run::session& m, std::string_view text);
void tell_port_lost(run::session& m, std::string_view notice);
void tell_port_back(run::session& m, std::string_view port_name);

}  // namespace tarvok::shell
