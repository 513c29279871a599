// The choice cycles of the comm/util page: what Space turns each field's
// text into.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "input/field_context.h"

namespace tarvok::pages {

// The next text of `field`'s choice (on any unit, as the switch unit has
// only fields 0 to 4); nullopt for the Address and RFJ, which are typed.
// The Acquire Comm? field is blanked wider first.
std::optional<std::string> next_comm_choice(const input::field_context& c, int unit, int field, std::string_view text);

}  // namespace tarvok::pages
