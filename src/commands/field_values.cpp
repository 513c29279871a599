#include "commands/field_values.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvok::commands {
namespace {

struct choices {
  std::string_view field;
  std::array<std::string_view, 7> values;
};

// The choices of each choice field, as the devices answer them.
constexpr std::array<choices, 14> choice_fields{{
    {"ULS", {"A", "B"}},
    {"DLS", {"A", "B"}},
    {"ULM", {"AUTO", "MAN"}},
    {"DLM", {"AUTO", "MAN"}},
    {"RF", {"ON", "OFF", "WRM"}},
    {"SEL", {"1", "2", "3"}},
    {"BR", {"300", "600", "1200", "2400", "4800", "9600", "19200"}},
    {"PS", {"EV", "OD", "NO"}},
    {"LM", {"LK", "EN"}},
    {"RSW", {"DEP", "INDEP"}},
    {"LFE", {"ON", "OFF"}},
    {"LPE", {"ON", "OFF"}},
    {"XFE", {"ON", "OFF"}},
    {"RFJ", {"ON", "OFF"}},
}};

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return out;
}

bool digits_and_point(std::string_view text, bool point) {
  bool seen_point = false;
  bool seen_digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') seen_digit = true;
    else if (c == '.' && point && !seen_point) seen_point = true;
    else return false;
  }
  return seen_digit;
}

std::string listed(const std::array<std::string_view, 7>& values) {
  std::string text;
  for (const std::string_view v : values) {
    if (!v.empty()) text += (text.empty() ? "" : ", ") + std::string(v);
  }
  return text;
}

value_check choice_value(const choices& c, const std::string& value) {
  for (const std::string_view v : c.values) {
    if (!v.empty() && v == value) return {value, ""};
  }
  return {std::nullopt, std::string(c.field) + " takes " + listed(c.values)};
}

bool address_field(std::string_view f) { return f == "AS" || f == "ASR" || f == "ASA" || f == "ASB"; }
bool frequency_field(std::string_view f) { return f == "UCF" || f == "DCF"; }
bool attenuation_field(std::string_view f) { return f == "UCA" || f == "DCA"; }

}  // namespace

value_check check_field_value(std::string_view field, int max_len, std::string_view raw) {
  const std::string value = upper(raw);
  if (value.empty()) return {std::nullopt, std::string(field) + " needs a value"};
  if (value.size() > static_cast<std::size_t>(max_len)) {
    return {std::nullopt, std::string(field) + " takes at most " + std::to_string(max_len) + " characters"};
  }
  for (const choices& c : choice_fields) {
    if (c.field == field) return choice_value(c, value);
  }
  if (field.ends_with("_PROG")) {
    if (value == "PROG" || value == "CLR") return {value, ""};
    return {std::nullopt, std::string(field) + " takes PROG or CLR"};
  }
  if (field == "CLNA" || field == "CHPA") {
    if (value == "CAL") return {value, ""};
    return {std::nullopt, std::string(field) + " takes CAL"};
  }
  if (address_field(field)) {
    const bool in_range = digits_and_point(value, false) && std::stoi(value) >= 1 && std::stoi(value) <= 255;
    if (in_range) return {value, ""};
    return {std::nullopt, std::string(field) + " takes an address from 1 to 255"};
  }
  if (frequency_field(field) || attenuation_field(field)) {
    if (digits_and_point(value, true)) return {value, ""};
    return {std::nullopt, std::string(field) + (frequency_field(field) ? " takes a frequency in MHz such as 14250.000"
                                                                       : " takes decibels such as 10.5")};
  }
  return {std::nullopt, std::string(field) + " is not set from here"};
}

}  // namespace tarvok::commands
