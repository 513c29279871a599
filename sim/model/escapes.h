#pragma once

#include <string>
#include <string_view>

namespace sim {

// C-style escapes: \r \n \t \0 \\ and \xHH (one or two hex digits). Unknown escapes stay as typed.
std::string decode_escapes(std::string_view text);

// Bytes as a trace shows them: printable ASCII as is, CR and LF as <CR> and <LF>, others as <HH>.
std::string visible_text(std::string_view bytes);

}  // namespace sim
