// The six configuration values kept in tarvok.ini, and the baud rate as text.
#pragma once

#include <string>

namespace tarvok::setup {

struct user_setup {
  int redundant_flag = 0;  // 1 redundant system, 0 single transceiver
  int user_addr = 0;       // switch unit's address (redundant) or the transceiver's
  int com_port = 0;        // 0 to 3: COM1 to COM4
  int user_br = 0;         // 0 9600, 1 4800, 2 2400, 3 1200, 4 600, 5 300, 6 19200
  int user_ps = 0;         // 0 even, 1 odd, 2 none
  int display_type = 0;    // 1 LCD colour set
};

struct configuration {
  user_setup setup;
  std::string baud_text;   // the port speed is always set from this
  bool config_loaded = false;
};

}  // namespace tarvok::setup
