// The pages of the program, in the order the operator's position counts them.
#pragma once

namespace tarvok::screens {

// `current_screen` values; `none` before the first page is drawn.
enum class page_id { none = 0, status, preselect, comm_util, terminal, fault_log, key_definitions };

inline constexpr page_id last_page = page_id::key_definitions;
// `none` included, so that an id indexes a table directly.
inline constexpr int page_count = static_cast<int>(last_page) + 1;

constexpr int page_index(page_id id) { return static_cast<int>(id); }

}  // namespace tarvok::screens
