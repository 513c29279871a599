#include "link/link_state.h"

namespace tarvok::link {

void response_text::append(char ch) {
  if (length_ == data_.size()) {
    // A chattering line or an answer without "]": start collecting afresh
    // rather than lose every later answer.
    ++overflows_;
    length_ = 0;
  }
  data_[length_++] = ch;
}

}  // namespace tarvok::link
