// The headers every response carries. The page is the program's own files
// only: no inline script or style, nothing from elsewhere, no framing.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace tarvok::web {

inline constexpr std::string_view content_security_policy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> common_headers{{
    {"Content-Security-Policy", content_security_policy},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Cross-Origin-Resource-Policy", "same-origin"},
    {"Cache-Control", "no-store"},
}};

}  // namespace tarvok::web
