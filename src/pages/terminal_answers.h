// Terminal mode prints every answer from the terminal cursor; a rate or
// parity answer moves the panel's mark, and a selection under way follows it.
#pragma once

#include "route/terminal_answer.h"
#include "run/page_parts.h"

namespace tarvok::pages {

void print_terminal_answer(const run::page_parts& p, const route::terminal_answer& answer);

}  // namespace tarvok::pages
