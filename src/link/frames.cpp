#include "link/frames.h"

#include <algorithm>
#include <string>

#include "shell/config_file.h"
#include "shell/monitor.h"

namespace tarvok::link {
namespace {

bool editing_address_field(const shell::monitor& m) {
  return m.edit.edit_active && m.pos.current_screen == shell::comm_screen && m.pos.selected_field == 0;
}

const std::string& address_text(const shell::monitor& m, int unit) {
  return m.devices.comm_fields[unit][0].value;
}

// While an address is being changed, frames go where the device still listens:
// its old address, or the switch unit that carries ASA_ and ASB_.
std::string frame_address(const shell::monitor& m, int unit) {
  const bool editing = editing_address_field(m);
  const int selected = m.pos.selected_unit;
  if (unit == state::switch_unit) {
    return editing && selected == state::switch_unit ? m.edit.restore_value : address_text(m, unit);
  }
  if (!m.redundant()) {
    return editing && unit == state::unit_a ? m.edit.restore_value : address_text(m, unit);
  }
  if (editing && selected == unit) return address_text(m, state::switch_unit);
  return address_text(m, unit);
}

bool slow_rate(int user_br) { return user_br == 4 || user_br == 5; }

std::uint32_t response_ticks(bool long_timeout, int user_br) {
  if (slow_rate(user_br)) return long_timeout ? 126 : 72;
  return long_timeout ? 72 : 36;
}

}  // namespace

void begin_frame(shell::monitor& m, int unit) {
  m.link.command_frame = "<" + frame_address(m, unit) + "/";
}

void send_frame(shell::monitor& m) {
  m.link.awaiting_response = true;
  m.link.response_timeout_ticks = response_ticks(m.link.long_timeout, m.config.setup.user_br);
  if (m.link.command_frame.size() > command_frame_capacity) m.link.command_frame.resize(command_frame_capacity);
  transmit(m, m.link.command_frame);
}

void transmit(shell::monitor& m, std::string_view bytes) {
  platform::SerialPort& port = *m.serial_port;
  port.rx_enable(false);
  port.flush_rx();
  port.tx_enable(false);
  port.flush_tx();
  port.write(bytes);
  port.rts(true);
  port.tx_enable(true);
  while (!port.tx_empty()) m.platform.waiter.wait_until(port.tx_idle_at());
  m.link.response_timer = m.platform.timers.timer_start(
      m.link.response_timeout_ticks, [&link = m.link] { link.response_timed_out = true; });
  port.rts(false);
  port.rx_enable(true);
}

void drain_receive_queue(shell::monitor& m) {
  const bool follows_line = m.pos.current_screen == shell::terminal_screen ||
                            (m.pos.current_screen == shell::comm_screen && m.pos.selected_field == 2);
  if (follows_line) apply_line_parameters(m);
  for (int ch = m.serial_port->getc(); ch != platform::serial_queue_empty; ch = m.serial_port->getc()) {
    m.link.response_buffer.append(static_cast<char>(ch));
    if (ch == ']') m.link.response_complete = true;
  }
  m.link.rx_pending = false;
}

void apply_line_parameters(shell::monitor& m) {
  const int user_ps = m.config.setup.user_ps;
  if (user_ps < 0 || user_ps > 2) return;
  static constexpr int parity_bits[] = {platform::parity_even, platform::parity_odd, platform::parity_none};
  static constexpr int data_bits[] = {7, 7, 8};
  m.serial_port->set_line(static_cast<std::uint32_t>(std::max(0, shell::leading_decimal(m.config.baud_text))), parity_bits[user_ps], data_bits[user_ps], 2);
  install_receive_handler(m);
}

void install_receive_handler(shell::monitor& m) {
  m.serial_port->set_rx_handler([&link = m.link](std::uint8_t) {
    link.rx_pending = true;
    return 0;
  });
}

void stop_response_timer(shell::monitor& m) {
  if (m.link.response_timer == 0) return;
  m.platform.timers.timer_stop(m.link.response_timer);
  m.link.response_timer = 0;
}

}  // namespace tarvok::link
