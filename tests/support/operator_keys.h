// The keys the operator moves and edits with on the device pages.
#pragma once

#include "platform/terminal/keyboard.h"

namespace tarvok::testing::keys {

using platform::dos_key;

inline constexpr dos_key tab{false, 9};
inline constexpr dos_key enter{false, 13};
inline constexpr dos_key esc{false, 27};
inline constexpr dos_key space{false, 32};
inline constexpr dos_key home{true, platform::scan::home};
inline constexpr dos_key up{true, platform::scan::up};
inline constexpr dos_key down{true, platform::scan::down};

}  // namespace tarvok::testing::keys
