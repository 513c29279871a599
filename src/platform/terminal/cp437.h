// Code page 437 as the original display showed it: every byte, the control
// range included, has a visible glyph.
#pragma once

#include <cstdint>

namespace tarvok::platform {

// The Unicode code point of a byte's glyph; never a control character.
char32_t cp437_to_unicode(std::uint8_t byte);

}  // namespace tarvok::platform
