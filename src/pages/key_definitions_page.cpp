// The key definitions screen: the ten macros of terminal mode, edited and
// saved to tarvok.key; nothing is polled while it is shown.
#include "input/macro_editing.h"
#include "input/terminal_keys.h"
#include "pages/page_table.h"
#include "run/monitor.h"

namespace tarvok::pages {
namespace {

constexpr run::page_description page{
    .id = run::page_id::key_definitions,
    .open = input::open_key_definitions,
    .keys = input::key_definitions_keys,
};

}  // namespace

const run::page_description& key_definitions_page() { return page; }

}  // namespace tarvok::pages
