// An edit holds all polling, so it never holds it unsaid nor for long: while
// it stands row 25 says how to go on, and an edit left without a key for a
// minute ends as Esc would end it.
#pragma once

#include <chrono>
#include <optional>

#include "input/field_context.h"
#include "screens/operator_notice.h"

namespace tarvok::pages {

inline constexpr auto edit_patience = std::chrono::seconds(60);

inline constexpr const char* polling_paused_text =
    "Polling paused while you edit: Enter programs the value, Esc restores it";
inline constexpr const char* edit_given_up_text = "Edit ended after 60 s without a key: the old value is back";

// When an edit left alone ends: a minute after its last key; none without an edit.
std::optional<platform::Time> edit_gives_up_at(const input::edit_state& edit);

// `on_device_page`: the fields are a device page's; `exchange_out`: a frame
// is out, whose answer or time-out comes first.
void watch_edit(const input::field_context& c, const screens::notice_board& notices, bool on_device_page,
                bool exchange_out);

}  // namespace tarvok::pages
