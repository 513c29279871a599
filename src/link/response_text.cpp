#include "link/link_state.h"

#include <algorithm>

namespace tarvok::link {

void response_text::append(char ch) {
  if (length_ == data_.size()) {
    // A chattering line or an answer without "]": start collecting afresh
    // rather than lose every later answer, from the last ">" when there is
    // one, so that an answer which began behind the noise stays whole.
    ++overflows_;
    const std::string_view held = view();
    const std::size_t start = held.rfind('>');
    drop_front(start == std::string_view::npos || start == 0 ? length_ : start);
  }
  data_[length_++] = ch;
}

void response_text::assign(std::string_view text) {
  length_ = std::min(text.size(), data_.size());
  std::copy_n(text.begin(), length_, data_.begin());
}

void response_text::drop_front(std::size_t count) {
  count = std::min(count, length_);
  std::copy(data_.begin() + static_cast<std::ptrdiff_t>(count), data_.begin() + static_cast<std::ptrdiff_t>(length_),
            data_.begin());
  length_ -= count;
}

}  // namespace tarvok::link
