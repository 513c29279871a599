#include "state/line_setting_answers.h"

#include "state/conversions.h"

namespace tarvok::state {
namespace {

std::optional<int> parity_of_letter(char c) {
  switch (c) {
    case 'E': return 0;
    case 'O': return 1;
    case 'N': return 2;
    default: return std::nullopt;
  }
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::optional<baud_setting> baud_of_answer(std::string_view answer) {
  if (!contains(answer, "BR_")) return std::nullopt;
  const std::string_view value = answer_value(answer);
  if (value.empty()) return std::nullopt;
  switch (value[0]) {
    case '1': return value.size() > 1 && value[1] == '9' ? baud_setting{6, 19200} : baud_setting{3, 1200};
    case '2': return baud_setting{2, 2400};
    case '3': return baud_setting{5, 300};
    case '4': return baud_setting{1, 4800};
    case '6': return baud_setting{4, 600};
    case '9': return baud_setting{0, 9600};
    default: return std::nullopt;
  }
}

std::optional<int> parity_of_answer(std::string_view answer) {
  if (!contains(answer, "PS_")) return std::nullopt;
  const std::string_view value = answer_value(answer);
  return value.empty() ? std::nullopt : parity_of_letter(value[0]);
}

std::optional<int> parity_of_sent_line(std::string_view line) {
  const std::size_t slash = line.find('/');
  if (slash == std::string_view::npos || line.substr(slash + 1, 2) != "PS" || line.size() <= slash + 4) {
    return std::nullopt;
  }
  return parity_of_letter(line[slash + 4]);
}

}  // namespace tarvok::state
