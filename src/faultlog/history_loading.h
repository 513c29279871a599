// Reading the history file at start, and again at a save while it could not
// be read: only a file that does not exist is a new history. One that exists
// but cannot be read whole is never written over; one with lines that no
// writer of it writes is moved aside whole, and the history goes on with the
// records of its whole lines (written anew) unless it is no history at all; a
// last record cut short by a kill is dropped and the file mended.
#pragma once

#include <optional>
#include <string>

#include "faultlog/fault_history.h"
#include "platform/time/clock.h"

namespace tarvok::faultlog {

struct history_start {
  std::optional<std::string> fatal;  // the message with which the program must end
  std::string notice;                // what the operator is told at start; empty when all is well
};

// Replaces the list with the file's records and marks the history loaded.
history_start load_history(fault_history& history, const history_file& file, const platform::Clock& clock);

// While the file could not be read: reads it again and, when that works, puts
// its records before the list's (which are newer) and has the file written
// whole. False while it still cannot be read.
bool read_unreadable_again(fault_history& history, const history_file& file, const platform::Clock& clock);

}  // namespace tarvok::faultlog
