// Every line on the error stream carries the priority prefix journald reads
// ("<3>" an error, "<4>" a warning, "<5>" a notice, "<6>" information), so a
// service's journal sorts them; in a terminal or a file they read the same.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tarvok::platform {

enum class priority { error = 3, warning = 4, notice = 5, info = 6 };

// "<3>", "<4>", ...
std::string priority_prefix(priority level);

// "<N>tarvok: text" and a line end, flushed: a journal reading a pipe gets
// each line as it happens.
void write_line(std::ostream& err, priority level, std::string_view text);

}  // namespace tarvok::platform
