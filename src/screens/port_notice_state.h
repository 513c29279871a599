// What the port notice on row 25 keeps between passes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvok::screens {

struct port_notice_state {
  std::string shown;                        // the notice on the screen, or empty
  std::vector<std::uint8_t> pixels_under;  // 16 rows of 8 * shown.size() pixels
};

}  // namespace tarvok::screens
