#include "pages/comm_util_cycles.h"

#include <array>

#include "input/field_editing.h"
#include "input/selected_field.h"
#include "link/line_rates.h"
#include "screens/page_frame.h"
#include "state/field_tables.h"

namespace tarvok::pages {
namespace {

char at(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

struct step {
  char first;
  std::string_view next;
};

constexpr std::array<step, 3> parity_steps{{{'E', "OD"}, {'O', "NO"}, {'N', "EV"}}};

// A text none of the steps knows (a placeholder) stays as it is.
template <std::size_t N>
std::string by_first(const std::array<step, N>& steps, std::string_view text) {
  for (const step& s : steps) {
    if (at(text, 0) == s.first) return std::string(s.next);
  }
  return std::string(text);
}

// 300, 600, 1200, 2400, 4800, 9600, 19200, 300: told by the first digit, and
// 19200 by its second. A text that names no rate (a placeholder) stays.
std::string next_baud_rate(std::string_view text) {
  const std::optional<int> shown = at(text, 1) == '9' ? link::rate_19200 : link::rate_named_by_first_digits(text);
  if (!shown) return std::string(text);
  return link::rate_field_text(link::next_faster_rate(*shown));
}

// "YES" and "NO " are written over a wider blank.
void blank_acquire_field(const input::field_context& c) {
  const state::field_entry* entry = input::selected_field_entry(c);
  if (entry == nullptr) return;
  const screens::kept_text_position keep(c.screen);
  screens::write_at(c.screen, entry->row, entry->col, "      ");
}

}  // namespace

std::optional<std::string> next_comm_choice(const input::field_context& c, int unit, int field, std::string_view text) {
  const bool transceiver = unit != state::switch_unit;
  switch (field) {
    case state::comm_baud_rate: return next_baud_rate(text);
    case state::comm_parity: return by_first(parity_steps, text);
    case state::comm_acquire: blank_acquire_field(c); return at(text, 0) == 'N' ? "YES" : "NO ";
    case state::comm_lock: return at(text, 0) == 'L' ? "EN" : "LK";
    default: break;
  }
  if (!transceiver) return std::nullopt;
  switch (field) {
    case state::comm_rsw: return at(text, 0) == 'I' ? "DEP  " : "INDEP";
    case state::comm_lfe:
    case state::comm_lpe: return at(text, 1) == 'N' ? "OFF" : "ON ";
    case state::comm_clna:
    case state::comm_chpa: return at(text, 0) == 'N' ? "CAL" : "NO ";
    case state::comm_xfe: return at(text, 1) == 'F' ? "ON " : "OFF";
    default: return std::nullopt;  // Address and RFJ are typed
  }
}

}  // namespace tarvok::pages
