#include "route/answer_road.h"

#include "input/field_editing.h"
#include "link/answer_header.h"
#include "link/requests.h"
#include "route/time_out.h"

namespace tarvok::route {
namespace {

// Where a rotation runs only the answer to the frame outstanding ends the wait;
// noise, and an answer that comes after its time-out, are dropped.
bool outstanding_answer_collected(const answer_road& road) {
  link::link_state& link = road.link;
  if (link.awaiting_response) return link::take_answer(link.response_buffer, link.command_frame);
  link.response_buffer.clear();
  return false;
}

// A poll's answer comes from the device its request names, whatever the page
// then does with it. A programmed field's answer, or what a terminal-mode
// command reaches, is not dated: the next poll answer is.
void count_answer(const answer_road& road, const pages_in_use& pages) {
  link::exchange_counters& counters = road.link.counters;
  ++counters.answers_received;
  const bool polled = pages.device_page_asked && !road.commands.out;
  if (const link::request_row* request = link::find_request(road.link.request_type); polled && request != nullptr) {
    counters.last_answer[static_cast<std::size_t>(request->unit)] = road.clock.unix_time();
  }
}

// The page an answer was asked for is still the one that takes it: the page
// shown, or the page whose rotation runs behind it.
bool asked_for_by_page_in_use(const answer_road& road, const pages_in_use& pages) {
  const screens::page_id asked = road.sched.request_screen;
  return asked == pages.shown || (pages.polled != screens::page_id::none && asked == pages.polled);
}

void take_by_road(const answer_road& road, const pages_in_use& pages, const faultlog::history_file& history_file,
                  answer_taken& taken) {
  if (!asked_for_by_page_in_use(road, pages)) {
    taken.went = road::dropped;
    road.link.response_buffer.clear();
  } else if (road.commands.out) {
    taken.went = road::command;
    taken.command = commands::take_command_answer(road.commands, road.command_answers, road.link);
  } else if (pages.prints_answers) {
    taken.went = road::terminal;
    taken.printed = take_terminal_answer(road.pc);
  } else {
    taken.went = road::poll;
    taken.poll = take_poll_answer({road.link, road.sched, road.devices, road.history, history_file, road.clock});
  }
}

}  // namespace

answer_taken take_complete_answer(const answer_road& road, const pages_in_use& pages,
                                  const faultlog::history_file& history_file) {
  answer_taken taken;
  road.link.response_complete = false;
  if (pages.polled != screens::page_id::none && !outstanding_answer_collected(road)) return taken;
  count_answer(road, pages);
  link::stop_response_timer(road.link, road.line.timers);
  take_by_road(road, pages, history_file, taken);
  // Another face's command leaves the terminal's edit as it stands.
  const bool others = taken.went == road::command && taken.command->command.from.via != commands::face::terminal;
  if (!others) input::end_edit(road.edit);
  // However the answer was taken, or dropped, the exchange is over.
  road.link.awaiting_response = false;
  road.sched.poll_outstanding = false;
  return taken;
}

time_out_taken take_time_out(const answer_road& road, const pages_in_use& pages) {
  time_out_taken taken;
  const bool command_out = road.commands.out.has_value();
  if (command_out) {
    taken.command = commands::end_unanswered_command(road.commands);
    if (taken.command->command.from.via == commands::face::terminal) input::end_edit(road.edit);
  }
  const bool polling = pages.polled != screens::page_id::none;
  taken.silent = end_time_out({road.link, road.line, road.sched, road.devices}, polling, command_out);
  return taken;
}

}  // namespace tarvok::route
