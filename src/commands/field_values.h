// The values a field takes as the terminal would take them, for a command
// that comes whole from another face: a choice field one of its choices, a
// number field digits in its shape.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvok::commands {

// The value as it is to be sent (upper case, no blanks), or why the field
// does not take it.
struct value_check {
  std::optional<std::string> value;
  std::string refusal;
};

value_check check_field_value(std::string_view field, int max_len, std::string_view value);

}  // namespace tarvok::commands
