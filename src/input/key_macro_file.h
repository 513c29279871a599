// tarvok.key: the ten key macros, one line each, entry 0 first. A save writes
// "<Alt>N -\t\"text\"\n"; a file created because none was there has the
// unquoted lines "<Alt>N -\tnone\n", which read back as keys without macro.
// Both operations return the message with which the program must end, or
// nothing when all went well.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/atomic_file.h"
#include "setup/key_macros.h"

namespace tarvok::input {

// The file's lines: each line fills the next entry with the text between its
// first and second quotation mark, or, without a second one, the rest of the
// line; a line without any gives an empty entry. A text ends at a carriage
// return or line feed and is cut to 19 characters; lines after the tenth are
// not read, and entries without a line are empty.
setup::macro_table parse_key_macros(std::string_view file_text);
// The ten lines as a save writes them.
std::string format_key_macros(const setup::macro_table& table);
// The ten lines of a file created at start-up.
std::string default_key_macro_file();

// Reads the file into `table`. A missing file is created with the default
// lines (through `replace`) and every entry becomes "none".
std::optional<std::string> load_key_macros(const std::filesystem::path& path, setup::macro_table& table,
                                           const platform::file_replacer& replace);
// Replaces the file with the ten entries; a failure leaves the old file whole.
std::optional<std::string> save_key_macros(const std::filesystem::path& path, const setup::macro_table& table,
                                           const platform::file_replacer& replace);

}  // namespace tarvok::input
