// The long fault texts written into fault records, by unit and fault field.
#pragma once

#include <string_view>

namespace tarvok::state {

// Empty for a field that is not a fault field of that unit.
std::string_view fault_text(int unit, int field);

}  // namespace tarvok::state
