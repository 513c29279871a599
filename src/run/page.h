// A page is one thing: an id and one description that says everything the
// rest of the program needs to know about it.
//
// Adding a page:
//   1. Write one file in pages/ (pages/<name>_page.cpp) that defines
//      `const run::page_description& <name>_page()` with its members filled
//      in; members a page does not need stay null (or zero), and its drawing
//      in screens/.
//   2. Give it an id in screens/page_id.h and one entry in pages/page_table.cpp.
//      Nothing else changes: the key dispatcher, the scheduler, the answer
//      route, field editing and programming all look the page up by
//      `current_screen`.
//
// Who calls what:
//   draw               the page switch (a device page): the page on a cleared screen
//   open               the page switch (every other page), which has set
//                      `current_screen` to the page's id
//   redraw_unit        after an answer or a command that changed the page's table
//   table              field selection and editing (input/field_context.h): the
//                      table's settable fields are the page's ring
//   cycle              Space at a field's first column
//   rotation, markers  the poll scheduler, once per device turn
//   follows_line       the answer collection, before it takes received characters
//   print_answer       after the answer route: every complete answer while the
//                      page is shown is printed (terminal mode); nothing is decoded
//   owns_line          the poll scheduler: no rotation while the page is shown
//   message_frame      the message line on row 25
//   history_grew       after new faults were recorded while the page is shown
//   key_rows           the key dispatcher, after the rows every page shares
//   keys               the key dispatcher, for every key no row took
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "devices/device_type.h"
#include "input/field_context.h"
#include "platform/terminal/keyboard.h"
#include "route/terminal_answer.h"
#include "run/key_binding.h"
#include "screens/message_line_state.h"
#include "screens/page_frame.h"
#include "screens/page_id.h"
#include "screens/page_titles.h"
#include "state/device_state.h"

namespace tarvok::run {
struct session;
struct page_parts;

using page_action = void (*)(const page_parts& p);
// A device page on a cleared screen, every field drawn; returns its first selection.
using page_drawing = screens::selection (*)(platform::Screen& screen, const screens::colour_set& colours,
                                            const screens::page_title& title, bool redundant,
                                            state::device_state& devices);
using unit_drawing = void (*)(platform::Screen& screen, const screens::colour_set& colours,
                              state::device_state& devices, int unit);
using choice_cycle = std::optional<std::string> (*)(const input::field_context& c, int unit, int field,
                                                    std::string_view text);
using key_handler = bool (*)(const page_parts& p, platform::dos_key key);
using answer_printing = void (*)(const page_parts& p, const route::terminal_answer& answer);

struct page_description {
  screens::page_id id = screens::page_id::none;
  screens::page_titles title{};

  // A device page is drawn whole by `draw`, its first field selected and its
  // poll cycle restarted; any other page opens itself.
  page_drawing draw = nullptr;
  page_action open = nullptr;
  // Draws the values of one unit's column whose shown flag is clear.
  unit_drawing redraw_unit = nullptr;

  // The field table the page edits; `none` for a page without device fields.
  state::field_table table = state::field_table::none;
  // The next text of a choice field; nullopt where the field has no cycle
  // (Space is then typed as a blank).
  choice_cycle cycle = nullptr;

  // Which of each device type's poll sequences the page's rotation sends; none
  // for a page without a rotation of its own.
  const devices::poll_sequence devices::device_type::*rotation = nullptr;
  // Columns of the "*Polling*" marker on row 24; 0: none.
  std::array<int, state::unit_count> marker_cols{};
  // Received characters are collected under the line settings of the moment
  // (they may just have changed).
  bool follows_line = false;
  // Every answer is printed; nothing is decoded.
  answer_printing print_answer = nullptr;
  // The page uses the line itself (terminal mode): nothing is polled while it is
  // shown. Behind any other page without device fields the status page's rotation
  // goes on.
  bool owns_line = false;

  // The frame lines row 25 covers: the message line puts them back.
  screens::frame_drawing message_frame = nullptr;
  // New faults were recorded while the page is shown.
  page_action history_grew = nullptr;

  // The page's own bound keys.
  std::span<const key_binding> key_rows{};
  // Every other key the shared rows did not take. True when the page used it.
  key_handler keys = nullptr;
};

// A device page shows device fields: it is polled, edited and programmed.
constexpr bool is_device_page(const page_description& page) { return page.table != state::field_table::none; }

// Every page, by id; null at `none`.
using page_table = std::array<const page_description*, screens::page_count>;

const page_description* find_page(const session& m, screens::page_id id);
// The page shown, or null before the first one is drawn.
const page_description* page_shown(const session& m);
// The same, or a description with nothing in it.
const page_description& page_shown_or_blank(const session& m);
bool device_page_shown(const session& m);
// The page whose rotation runs: the device page shown, or the status page behind a
// page that does not use the line; null while a page owns the line.
const page_description* polled_page(const session& m);
// The polled page is the one shown: its values are drawn as they come.
bool polled_page_shown(const session& m);

}  // namespace tarvok::run
