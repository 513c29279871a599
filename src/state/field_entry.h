// One device value as display-ready text, with where and how it is shown.
#pragma once

#include <string>
#include <string_view>

namespace tarvok::state {

// What a field's text measures, for the faces that read it as a number.
enum class quantity {
  none,       // a choice or a plain number
  megahertz,  // a frequency in MHz with three decimals
  volts,
  celsius,
  decibels,
};

struct field_entry {
  std::string value;       // never longer than the buffer's capacity (max_len, or more where noted)
  int row = 0;             // 1-based screen row of the value's first character
  int col = 0;             // 1-based screen column
  std::string_view label;  // drawn by the screen in front of the value
  int max_len = 0;         // longest accepted text when edited or programmed
  bool shown = false;      // false: changed, must be drawn
  bool fault_latch = false;
  std::string_view name;   // how the faces name it ("UCF", "PRESET2_DCF"); empty: a place only the page uses
  quantity measure = quantity::none;
  bool settable = false;   // the operator programs it
};

}  // namespace tarvok::state
