// What the run hands to the line trace (when one is kept): frames out, answers in, and
// answers that never came. The device is named by the address in the frame or answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarvok::run {
struct monitor;

// "switch 10", "unit A 11", "unit B 12"; "addr 37" for an address no device has;
// "-" when the text carries no address.
std::string traced_device(const monitor& m, std::string_view frame_or_answer);

// The link's hook for every transmission; empty when no trace is kept.
std::function<void(std::string_view)> sent_tracer(monitor& m);
void trace_answer(monitor& m);     // the collected answer, "]" received
void trace_no_answer(monitor& m);  // the countdown ran out; what came, if anything

}  // namespace tarvok::run
