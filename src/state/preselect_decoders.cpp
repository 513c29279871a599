#include "state/preselect_decoders.h"

#include <array>
#include <optional>

#include "state/change_rules.h"
#include "state/conversions.h"
#include "state/field_tables.h"

namespace tarvok::state {
namespace {

using sections = std::array<std::optional<std::string_view>, 3>;

// Section k runs from the first `marks[k]` (after the previous one) to the next
// mark; the first from the start of the answer, the last to its end.
sections split(std::string_view answer, std::string_view mark_2, std::string_view mark_3) {
  sections parts;
  const auto at_2 = answer.find(mark_2);
  if (at_2 == std::string_view::npos) {
    parts[0] = answer;
    return parts;
  }
  parts[0] = answer.substr(0, at_2);
  const auto at_3 = answer.find(mark_3, at_2 + 1);
  if (at_3 == std::string_view::npos) {
    parts[1] = answer.substr(at_2);
    return parts;
  }
  parts[1] = answer.substr(at_2, at_3 - at_2);
  parts[2] = answer.substr(at_3);
  return parts;
}

// Walks a section from value to value: the next `mark`, `skip` characters on,
// up to the carriage return. Nothing once a mark is missing.
struct section_reader {
  std::string_view section;
  std::size_t pos = 0;

  std::optional<std::string_view> next(char mark, std::size_t skip) {
    const auto at = section.find(mark, pos);
    if (at == std::string_view::npos || at + skip > section.size()) return std::nullopt;
    pos = at + skip;
    return first_line(section.substr(pos));
  }
};

// A one-character attenuation is stored padded to two; the next identical answer
// then differs from the stored text and redraws it, as the unit has always done.
void store_attenuation(field_entry& entry, std::string_view text) {
  if (store_text(entry, text) && entry.value.size() == 1) entry.value += ' ';
}

void blank_preselect(preselect_row& row, int k) {
  if (row[preselect_field(k, preselect_ucf)].value == "      ") {
    for (int m = preselect_ucf; m <= preselect_dca; ++m) row[preselect_field(k, m)].shown = true;
    return;
  }
  constexpr std::array<std::string_view, 5> blanks = {"      ", "      ", "   ", "  ", "  "};
  for (int m = preselect_ucf; m <= preselect_dca; ++m) {
    field_entry& entry = row[preselect_field(k, m)];
    copy_text(entry, blanks[m - preselect_ucf]);
    entry.shown = false;
  }
}

void read_preselect(preselect_row& row, int k, std::string_view section) {
  section_reader reader{section};
  const auto ucf = reader.next('F', 2);
  if (!ucf) return;
  store_text(row[preselect_field(k, preselect_ucf)], *ucf);
  const auto dcf = reader.next('F', 2);
  if (!dcf) return;
  store_text(row[preselect_field(k, preselect_dcf)], *dcf);
  const auto uca = reader.next('C', 3);
  if (!uca) return;
  store_attenuation(row[preselect_field(k, preselect_uca)], *uca);
  const auto dca = reader.next('C', 3);
  if (!dca) return;
  store_attenuation(row[preselect_field(k, preselect_dca)], *dca);
}

}  // namespace

void decode_preselects(device_state& state, std::string_view answer, int polled_unit) {
  if (is_error_answer(answer)) return;
  preselect_row& row = state.preselect_fields[transceiver_row(polled_unit)];
  const sections parts = split(answer, " 2", " 3");
  for (int k = 1; k <= 3; ++k) {
    const auto& section = parts[k - 1];
    if (!section) continue;
    if (section->find("None") != std::string_view::npos) {
      blank_preselect(row, k);
    } else {
      read_preselect(row, k, *section);
    }
  }
}

void decode_programmed(device_state& state, std::string_view answer, int polled_unit) {
  if (is_error_answer(answer)) return;
  auto& programmed = state.units[transceiver_row(polled_unit)].preset_programmed;
  // The digits are searched in the whole answer, address included.
  const sections parts = split(answer, "2", "3");
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k]) programmed[k] = parts[k]->find('N') == std::string_view::npos;
  }
}

}  // namespace tarvok::state
