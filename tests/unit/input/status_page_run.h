// A terminal on the status page with nothing connected: enough for keys,
// fields and the page's own operations.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "input/field_selection.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "platform/terminal/headless_display.h"
#include "platform/time/virtual_clock.h"
#include "platform/time/virtual_waiter.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "state/field_tables.h"

namespace tarvok::input {

// Builds a complete session on a virtual clock and a headless display, so a test can call page
// functions directly and then look at the session or the screen.
class status_page_run {
 public:
  explicit status_page_run(bool redundant = true)
      : clock_(platform::default_virtual_start()),
        timers_(clock_),
        waiter_(clock_, timers_),
        services_{clock_, timers_, waiter_, screen_, display_, keyboard_, nullptr, std::filesystem::temp_directory_path(),
                  out_, err_},
        m(services_) {
    m.config.setup.redundant_flag = redundant ? 1 : 0;
    m.colours = screens::choose_colours(0);
    m.devices = state::make_device_state();
    m.pages = pages::all_pages();
    // Comes last, when the configuration, colours, device state and page table are filled in.
    pages::open_page(m, screens::page_id::status);
  }

  void press(platform::dos_key key) { pages::device_page_keys(m, key); }
  // What the field operations work on.
  input::field_context fields() { return run::fields_of(m); }
  // The cast keeps character codes above 127 from turning negative.
  void press_char(char c) { press({false, static_cast<unsigned char>(c)}); }
  void type(std::string_view text) {
    for (char c : text) press_char(c);
  }
  void select(int unit, int field) {
    // The position is set first because both calls below work on the selected field.
    m.pos.selected_unit = unit;
    m.pos.selected_field = field;
    goto_field_start(fields());
    input::load_selected_field(fields());
  }
  // Refers to the status table whichever page is shown.
  std::string& value(int unit, int field) { return m.devices.status_fields[unit][field].value; }
  field_ref selected() const { return {m.pos.selected_unit, m.pos.selected_field}; }
  // The text at the selected field, `length` cells.
  std::string shown(int length) {
    // Reads the screen and not the stored value, so a missing redraw shows up. The selection must
    // be a real field, as the pointer is not checked.
    const state::field_entry* e = input::selected_field_entry(fields());
    return screen_.text_at(e->row, e->col, length);
  }
  platform::TextPosition cursor() const { return screen_.cursor_absolute(); }

 private:
  platform::VirtualClock clock_;
  platform::TickTimers timers_;
  platform::VirtualWaiter waiter_;
  platform::Screen screen_;
  platform::HeadlessDisplay display_;
  platform::Keyboard keyboard_;
  std::ostringstream out_;
  std::ostringstream err_;
  run::platform_services services_;

 public:
  // Declared last because members are built in order of declaration: the session takes the
  // services, which refer to the clock, timers, screen and streams above.
  run::session m;
};

}  // namespace tarvok::input
