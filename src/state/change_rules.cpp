/*
 * Stores decoded text in a field and keeps `shown` in step: a replaced text clears it, an
 * unchanged one sets it. store_text compares whole texts; store_choice looks for one telling
 * character and turns to store_text for a choice missing from the table. Both cut what they store
 * to the field's capacity.
 */
#include "state/change_rules.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarvok::state {
namespace {

struct signature {
  std::string_view choice;
  char mark;
  bool at_start;  // the mark must be the first character, not anywhere
};

constexpr std::array<signature, 13> signatures = {{
    {"N/A", 'N', false},
    {"N/A    ", 'N', false},
    {"A", 'A', false},
    {"B", 'B', false},
    {"AUTO", 'A', true},
    {"MAN", 'M', false},
    {"ON", 'N', false},
    {"WRM", 'W', false},
    {"OFF", 'F', false},
    {"1", '1', false},
    {"2", '2', false},
    {"3", '3', false},
    {"NONE", 'N', false},
}};

std::optional<signature> find_signature(std::string_view choice) {
  const auto it = std::find_if(signatures.begin(), signatures.end(),
                               [&](const signature& s) { return s.choice == choice; });
  if (it == signatures.end()) return std::nullopt;
  return *it;
}

bool passes(const signature& s, std::string_view stored) {
  // AUTO needs this: a stored "MAN" holds an 'A' too, and would otherwise count as AUTO and stay.
  if (s.at_start) return !stored.empty() && stored.front() == s.mark;
  return stored.find(s.mark) != std::string_view::npos;
}

std::string_view fitted(const field_entry& entry, std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(field_capacity(entry)));
}

}  // namespace

int field_capacity(const field_entry& entry) { return std::max(entry.max_len, 0); }

bool store_text(field_entry& entry, std::string_view text) {
  // Cut before comparing: with a capacity of 3, "INDEP" is stored as "IND", and comparing the full
  // text would report a change on every answer.
  const std::string_view fit = fitted(entry, text);
  if (entry.value == fit) {
    entry.shown = true;
    return false;
  }
  entry.value = std::string(fit);
  entry.shown = false;
  return true;
}

bool store_choice(field_entry& entry, std::string_view choice) {
  const auto sig = find_signature(choice);
  if (!sig) return store_text(entry, choice);
  if (passes(*sig, entry.value)) {
    entry.shown = true;
    return false;
  }
  entry.value = std::string(fitted(entry, choice));
  entry.shown = false;
  return true;
}

void copy_text(field_entry& entry, std::string_view text) { entry.value = std::string(fitted(entry, text)); }

}  // namespace tarvok::state
