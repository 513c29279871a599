// The field being edited and the buffers around it.
#pragma once

#include <array>
#include <string>

#include "platform/time/time.h"

namespace tarvok::input {

// A value that takes traffic down, asked about once: a second Enter on the
// same field with the same value sends it.
struct second_word {
  bool asked = false;
  int unit = 0;
  int field = 0;
  std::string value;
};

struct edit_state {
  bool edit_active = false;
  std::array<bool, 3> edit_hold{};  // per device, while one of its fields is edited: its values are not read
  std::string edit_buffer;    // the text being edited
  std::string saved_value;    // the value when the field was selected; the merge target
  std::string restore_value;  // the value when the field was selected; put back after a refusal
  std::size_t edit_ptr = 0;   // index into edit_buffer
  int edit_column = 1;        // 1 .. width + 1
  platform::Time last_key{};  // when the operator last pressed a key: an edit left alone ends
  second_word asked;          // what the operator was asked about, while the edit lasts
};

}  // namespace tarvok::input
