// A terminal on the status page with nothing connected: enough for keys,
// fields and the page's own operations.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "commands/programming_answers.h"
#include "commands/programming_frames.h"
#include "input/field_selection.h"
#include "input/selected_field.h"
#include "pages/device_page_keys.h"
#include "pages/key_dispatcher.h"
#include "pages/page_table.h"
#include "platform/terminal/headless_display.h"
#include "platform/time/virtual_clock.h"
#include "platform/time/virtual_waiter.h"
#include "run/layer_contexts.h"
#include "run/page_opening.h"
#include "run/page_parts.h"
#include "run/session.h"
#include "state/field_tables.h"

namespace tarvok::input {

// A port with nothing on the line: what is written goes nowhere, nothing comes.
class quiet_port : public platform::SerialPort {
 public:
  void set_line(std::uint32_t baud, int, int, int) override { set_baud(baud); }
  void set_baud(std::uint32_t baud) override { baud_ = baud; }
  void set_parity(int) override {}
  void set_rx_handler(std::function<int(std::uint8_t)>) override {}
  int getc() override { return platform::serial_queue_empty; }
  void write(std::string_view) override {}
  void flush_rx() override {}
  void flush_tx() override {}
  void rx_enable(bool) override {}
  void tx_enable(bool) override {}
  void rts(bool) override {}
  bool tx_empty() const override { return true; }
  platform::Time tx_idle_at() const override { return platform::Time{0}; }
  std::uint32_t baud() const override { return baud_; }

 private:
  std::uint32_t baud_ = 9600;
};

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
    m.serial_port = std::make_unique<quiet_port>();
    run::open_page(m, screens::page_id::status);
  }

  // The selected field, as a command names it.
  commands::field_target target() const {
    return {m.pos.selected_unit, run::page_shown(m)->table, m.pos.selected_field};
  }
  // The command Enter would send for the selected field, `long_timeout` set as it goes out.
  std::string command() {
    const commands::programming_frame f = commands::frame_for(m.devices, m.redundant(), target(), m.edit.restore_value);
    m.link.long_timeout = f.long_timeout;
    return f.command;
  }
  // Whether `value` confirms the selected field, with the field and what follows from it changed.
  bool confirms(std::string& value) {
    const run::command_parts parts(m);
    return commands::take_confirmed_value(parts.answers(), target(), value);
  }

  void press(platform::dos_key key) { pages::device_page_keys(run::page_parts_of(m).parts(), key); }
  // What the field operations work on.
  input::field_context fields() { return run::fields_of(m); }
  void press_char(char c) { press({false, static_cast<unsigned char>(c)}); }
  void type(std::string_view text) {
    for (char c : text) press_char(c);
  }
  void select(int unit, int field) {
    m.pos.selected_unit = unit;
    m.pos.selected_field = field;
    goto_field_start(fields());
    input::load_selected_field(fields());
  }
  std::string& value(int unit, int field) { return m.devices.status_fields[unit][field].value; }
  field_ref selected() const { return {m.pos.selected_unit, m.pos.selected_field}; }
  // The text at the selected field, `length` cells.
  std::string shown(int length) {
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
