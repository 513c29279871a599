// What the error stream last said of each device, so that each change is said
// once, and a lost port as itself rather than as every device it silenced.
#pragma once

#include <array>

namespace tarvok::run {

enum class device_told { nothing, answering, silent };

struct events_told {
  std::array<device_told, 3> devices{};  // switch unit, unit A, unit B
  // The frame out when the port came back went to the lost port: its time-out says nothing of the device.
  bool exchange_lost_with_port = false;
  // A silent port let go of to be opened again: said as that, not as lost and back.
  bool reopening_silent_port = false;
};

}  // namespace tarvok::run
