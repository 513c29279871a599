// An edit holds all polling, so it never holds it unsaid nor for long: while
// it stands row 25 says how to go on, and an edit left without a key for a
// minute ends as Esc would end it.
#pragma once

#include <chrono>

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

inline constexpr auto edit_patience = std::chrono::seconds(60);

inline constexpr const char* polling_paused_text =
    "Polling paused while you edit: Enter programs the value, Esc restores it";
inline constexpr const char* edit_given_up_text = "Edit ended after 60 s without a key: the old value is back";

void watch_edit(run::session& m);

}  // namespace tarvok::pages
