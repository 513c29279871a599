/*
 * Keeps the session's view in step with its state and wakes the faces that read it. The start
 * builds a view without events; each later refresh turns differences into numbered events, lets
 * the follow-up act on them and then calls the watchers if there is something new.
 */
#include "shell/view_refresh.h"

#include <chrono>

#include "shell/event_follow_up.h"
#include "view/view_building.h"

namespace tarvok::shell {
namespace {

std::int64_t unix_ms(const run::session& m) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(m.platform.clock.unix_time()).count();
}

bool searching(const run::session& m) {
  // A search is known only by its progress text: while that is not empty, polling counts as
  // paused.
  return !m.message_line.texts[static_cast<std::size_t>(screens::message_source::search_progress)].empty();
}

view::view_parts parts_of_now(const run::session& m) {
  const view::port_view port{m.platform.port_name(m.config.setup.com_port), !m.link.port_lost};
  return {m.devices, m.config, m.link.counters, m.history.logged, port, polling_of(m), TARVOK_VERSION,
          m.started_unix_ms};
}

}  // namespace

view::polling_view polling_of(const run::session& m) {
  using view::pause_reason;
  // What the operator holds first: polling comes back only when that ends.
  if (searching(m)) return {false, pause_reason::search, "a communication search has the line"};
  if (run::polled_page(m) == nullptr) return {false, pause_reason::terminal_mode, "terminal mode has the line"};
  if (run::device_page_shown(m) && m.edit.edit_active) return {false, pause_reason::edit, "an edit holds polling"};
  if (m.link.port_lost) return {false, pause_reason::port_lost, "the port is lost"};
  return {true, pause_reason::none, ""};
}

void refresh_view(run::session& m) {
  view::update_view(m.view, parts_of_now(m), unix_ms(m), &m.events);
  // The view still carries the number of the last refresh here. If it is 40 and events 41 and 42
  // were added, the follow-up starts from 40; only afterwards does the view take 42.
  follow_up_events(m, m.view.sequence);
  // A command of another face that has ended wakes its face too.
  const bool changed = m.events.last_sequence() != m.view.sequence || !m.commands.finished.empty();
  m.view.sequence = m.events.last_sequence();
  if (!changed) return;
  for (const auto& watcher : m.platform.view_watchers) watcher();
}

void first_view(run::session& m) {
  m.started_unix_ms = unix_ms(m);
  // The parts include the start time, so it is set on the line before.
  m.view = view::build_view(parts_of_now(m));
  m.view.sequence = m.events.last_sequence();
}

}  // namespace tarvok::shell
