#include "run/line_following.h"

#include <array>
#include <string>

#include "run/exchange.h"
#include "run/monitor.h"

namespace tarvok::run {
namespace {

// By `user_br`.
constexpr std::array<std::string_view, 7> rates{"9600", "4800", "2400", "1200", "600", "300", "19200"};

std::string_view trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

int baud_index(std::string_view rate) {
  rate = trimmed(rate);
  for (std::size_t i = 0; i < rates.size(); ++i) {
    if (rates[i] == rate) return static_cast<int>(i);
  }
  return -1;
}

// The letters the devices' parity texts are told apart by.
int parity_index(std::string_view parity) {
  if (parity.find('E') != std::string_view::npos) return 0;
  if (parity.find('D') != std::string_view::npos) return 1;
  if (parity.find('N') != std::string_view::npos) return 2;
  return -1;
}

bool follow_baud_rate(monitor& m, std::string_view rate) {
  const int index = baud_index(rate);
  if (index < 0) return false;
  const std::string_view text = rates[static_cast<std::size_t>(index)];
  m.config.baud_text = std::string(text);
  m.config.setup.user_br = index;
  m.serial_port->set_baud(static_cast<std::uint32_t>(std::stoul(std::string(text))));
  return true;
}

bool follow_parity(monitor& m, int user_ps) {
  if (user_ps < 0 || user_ps > 2) return false;
  m.config.setup.user_ps = user_ps;
  apply_line_parameters(m);
  return true;
}

}  // namespace tarvok::run
