// The seven line rates by `user_br` index, as decimal texts: the one table
// the configuration, the dialog and the line-following code all read.
#pragma once

#include <string>
#include <string_view>

namespace tarvok::run {

// "9600" ... "19200" for the indexes 0 to 6, "" for any other.
std::string baud_text_for_index(int user_br);
// Index 0 to 6 of a baud rate text ("9600", "19200", ...; trailing blanks
// allowed); -1 for a text that names none of the seven rates.
int baud_index(std::string_view rate);

}  // namespace tarvok::run
