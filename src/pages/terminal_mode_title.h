// Terminal mode's title, which its key definitions screen carries too.
#pragma once

#include "screens/page_titles.h"

namespace tarvok::pages {

inline constexpr screens::page_titles terminal_mode_title{{"REDUNDANT CONFIGURATION - TERMINAL MODE", 20},
                                                          {"SINGLE MVX-7700 CONFIGURATION - TERMINAL MODE", 18}};

}  // namespace tarvok::pages
