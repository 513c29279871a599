/*
 * Compares the running frame and answer counts with those kept at the previous call, adds up the
 * silent cycles until an answer clears them, and at the threshold lets the reach of a reopening
 * decide.
 */
#include "link/line_silence.h"

namespace tarvok::link {
namespace {

bool worth_reopening(line_silence& silence, platform::reopening_reach reach) {
  switch (reach) {
    case platform::reopening_reach::another_line: break;
    case platform::reopening_reach::same_device:
      if (silence.reopened_in_silence) return false;
      break;
    case platform::reopening_reach::nothing_new: return false;
  }
  silence.reopened_in_silence = true;
  return true;
}

}  // namespace

// reopened_in_silence is left set, so opening the port does not by itself earn the same device a
// second reopening; an answer has to come first.
void port_gone(line_silence& silence) {
  silence.cycle_whole = false;
  silence.silent_cycles = 0;
}

bool reopen_after_cycle(line_silence& silence, std::uint64_t frames_sent,
                        const std::function<platform::reopening_reach()>& reach) {
  const bool whole = silence.cycle_whole;
  const bool asked = frames_sent > silence.frames_at_cycle_start;
  const bool answered = silence.answers_heard > silence.answers_at_cycle_start;
  silence.frames_at_cycle_start = frames_sent;
  silence.answers_at_cycle_start = silence.answers_heard;
  silence.cycle_whole = true;
  if (answered) {
    silence.silent_cycles = 0;
    silence.reopened_in_silence = false;
    return false;
  }
  // The order matters: a cycle that was cut short or sent no frame stops before the increment and
  // leaves the count as it was. With a threshold of 3, the third counted cycle gets past this
  // line.
  if (!whole || !asked || ++silence.silent_cycles < silent_cycles_before_reopening) return false;
  silence.silent_cycles = 0;  // the next judgement takes as many cycles again
  return worth_reopening(silence, reach());
}

}  // namespace tarvok::link
