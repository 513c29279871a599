// Monotonic time as the whole program counts it: nanoseconds from an arbitrary epoch.
#pragma once

#include <chrono>

namespace tarvok::platform {

using Time = std::chrono::nanoseconds;

// A deadline that never comes.
inline constexpr Time no_deadline = Time::max();

}  // namespace tarvok::platform
