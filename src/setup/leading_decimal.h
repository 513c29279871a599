// The C library's atoi, as the configuration, the dialog and the line settings read numbers.
#pragma once

#include <string_view>

namespace tarvok::setup {

// Decimal prefix like atoi: leading blanks, an optional sign, digits; 0 when
// none. Saturates instead of overflowing.
int leading_decimal(std::string_view text);

}  // namespace tarvok::setup
