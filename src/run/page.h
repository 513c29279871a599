// A page is one thing: an id and one description that says everything the
// rest of the program needs to know about it.
//
// Adding a page:
//   1. Write one file in pages/ (pages/<name>_page.cpp) that defines
//      `const run::page_description& <name>_page()` with its members filled
//      in; members a page does not need stay null (or zero).
//   2. Declare that function in pages/page_table.h and add it to the table in
//      pages/page_table.cpp. Nothing else changes: the key bindings, the
//      scheduler, the response dispatcher, field editing and programming all
//      look the page up by `current_screen`.
// Until its entry exists a page is not built: the keys that open it do
// nothing, and nothing is polled or drawn for it.
//
// Who calls what:
//   open               the key bindings (F1 ... F5, F4/Alt-X, Alt-K) and start-up
//   redraw_unit        the response dispatcher, after an answer whose request
//                      row names this page's column (link/requests.h)
//   table, fields      field selection and editing (input/field_editing.h)
//   cycle              Space at a field's first column
//   program            Enter on an edited field
//   take_answer        the response dispatcher's programming-answer route
//   senders, markers   the poll scheduler, once per device turn
//   follows_line       the answer collection, before it takes received characters
//   take_all_answers   the main loop, for every complete answer while the page
//                      is shown (terminal mode prints them); neither the
//                      programming route nor the response dispatcher sees them
//   keys               the key dispatcher, for every key no binding row took
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/keyboard.h"
#include "run/page_id.h"
#include "state/device_state.h"

namespace tarvok::run {
struct monitor;

// The fields the operator can select on a page: on each unit's row `count`
// fields, numbered 0, step, 2 x step, ... In the single configuration only
// unit A's count. Their order is the field ring of Up and Down.
struct selectable_fields {
  std::array<int, state::unit_count> count{};  // 0: the unit has none on this page
  int step = 1;
};

// What a page makes of the value a device answered to a programming command.
enum class answer_verdict {
  refuse,          // "LOCK" or "ERR" for 27 ticks, the old value back
  store,           // the value becomes the field's text and is drawn
  stored_by_page,  // the page has stored and drawn what it shows for it
};

using page_action = void (*)(monitor& m);
using unit_drawing = void (*)(monitor& m, int unit);
using choice_cycle = std::optional<std::string> (*)(monitor& m, int unit, int field, std::string_view text);
using field_program = bool (*)(monitor& m);
using answer_rule = answer_verdict (*)(monitor& m, std::string& value);
using line_rule = bool (*)(const monitor& m);
using key_handler = bool (*)(monitor& m, platform::dos_key key);

struct page_description {
  page_id id = page_id::none;

  // Clears the screen, draws the page whole, selects its first field and
  // restarts the poll cycle.
  page_action open = nullptr;
  // Draws the values of one unit's column whose shown flag is clear.
  unit_drawing redraw_unit = nullptr;

  // The field table the page edits; `none` for a page without device fields.
  state::field_table table = state::field_table::none;
  selectable_fields fields{};
  // The next text of a choice field; nullopt where the field has no cycle
  // (Space is then typed as a blank).
  choice_cycle cycle = nullptr;
  // Appends the selected field's command to the frame begun for its unit and
  // sets `long_timeout`; false when no frame is to go out.
  field_program program = nullptr;
  // Judges the answer value of a programming command, with its side effects.
  answer_rule take_answer = nullptr;

  // One sender per device, one command per call; null skips that device's turn.
  std::array<page_action, state::unit_count> senders{};
  // Columns of the "*Polling*" marker on row 24; 0: none.
  std::array<int, state::unit_count> marker_cols{};
  // True when received characters are to be collected under the line
  // settings of the moment (they may just have changed).
  line_rule follows_line = nullptr;
  // A page that takes every answer itself; null: answers are decoded.
  page_action take_all_answers = nullptr;

  // The page's own keys: every key the binding table did not take. True
  // when the page used it.
  key_handler keys = nullptr;
};

// A device page shows device fields: it is polled, edited and programmed.
constexpr bool is_device_page(const page_description& page) { return page.table != state::field_table::none; }

// Every page built, by id; null where a page is not built yet.
using page_table = std::array<const page_description*, page_count>;

const page_description* find_page(const monitor& m, page_id id);
// The page shown, or null before the first one is drawn.
const page_description* page_shown(const monitor& m);
bool device_page_shown(const monitor& m);

}  // namespace tarvok::run
