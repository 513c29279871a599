// The ten key macros of terminal mode, as tarvok.key keeps them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace tarvok::setup {

inline constexpr std::size_t macro_count = 10;
inline constexpr std::size_t macro_length = 19;  // characters, terminator aside

// Entry N belongs to Alt-N; "none" or an empty text: the key has no macro.
using macro_table = std::array<std::string, macro_count>;

}  // namespace tarvok::setup
