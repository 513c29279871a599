/*
 * Reads a new baud rate or parity out of text and returns nothing where the text does not fit. Two
 * readers work on answers, the third on a line being sent.
 */
#include "state/line_setting_answers.h"

#include "link/line_rates.h"
#include "state/conversions.h"

namespace tarvok::state {
namespace {

// Same numbering as parity_texts in status_decoders.cpp.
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
  const std::optional<int> index = link::rate_named_by_first_digits(value);
  if (!index) return std::nullopt;
  // Index and rate come from the same table row, so the two members cannot disagree.
  return baud_setting{*index, link::line_rates[static_cast<std::size_t>(*index)].baud};
}

std::optional<int> parity_of_answer(std::string_view answer) {
  if (!contains(answer, "PS_")) return std::nullopt;
  const std::string_view value = answer_value(answer);
  return value.empty() ? std::nullopt : parity_of_letter(value[0]);
}

std::optional<int> parity_of_sent_line(std::string_view line) {
  const std::size_t slash = line.find('/');
  // In "/PS_N" the slash is at 0 and the letter at 4, so five characters are needed.
  if (slash == std::string_view::npos || line.substr(slash + 1, 2) != "PS" || line.size() <= slash + 4) {
    return std::nullopt;
  }
  return parity_of_letter(line[slash + 4]);
}

}  // namespace tarvok::state
