// Every page of the program, one description each (see run/page.h for what a
// description holds and how to add a page).
#pragma once

#include "run/page.h"

namespace tarvok::pages {

const run::page_description& status_page();
const run::page_description& preselect_page();
const run::page_description& comm_util_page();
const run::page_description& fault_log_page();
const run::page_description& terminal_page();
const run::page_description& key_definitions_page();

// The table start-up installs in the session.
run::page_table all_pages();

}  // namespace tarvok::pages
