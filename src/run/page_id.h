// The pages of the program, in the order the operator's position counts them.
#pragma once

namespace tarvok::run {

// `current_screen` values; `none` before the first page is drawn.
enum class page_id { none = 0, status, preselect, comm_util, terminal, fault_log, key_definitions };

inline constexpr int page_count = 7;  // none included, so an id indexes a table directly

constexpr int page_index(page_id id) { return static_cast<int>(id); }

}  // namespace tarvok::run
