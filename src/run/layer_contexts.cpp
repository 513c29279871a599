/*
 * Gathers pieces of the session into the narrower bundles that the lower layers take. The small
 * functions build theirs on each call, while the two classes own the line services that their
 * other members are built from. The session must outlive both.
 */
#include "run/layer_contexts.h"

#include "run/device_line.h"
#include "run/session.h"
#include "run/wiring.h"

namespace tarvok::run {
input::field_context fields_of(session& m) {
  const page_description* page = page_shown(m);
  return {m.screen(),
          m.colours,
          m.devices,
          page != nullptr ? page->table : state::field_table::none,
          m.pos,
          m.edit,
          m.redundant()};
}

polling::beat_services beat_of(session& m) { return {m.platform.clock, m.platform.waiter, m.platform.stop_requested}; }

platform::tick_waiting wait_of(session& m) { return {m.platform.waiter, m.platform.timers, m.platform.clock}; }

// Members are built in the order the class declares them, so line_, pc_ and record_ must stay
// declared ahead of the two made from them.
command_parts::command_parts(session& m)
    : line_(line_of(m)),
      pc_(pc_line_of(m)),
      record_{m.audit, m.events, m.platform.clock},
      sending_{m.link, line_, m.devices, m.config, m.sched, record_},
      answers_{m.devices, pc_, m.sched, m.polls} {}

search_parts::search_parts(session& m)
    : line_(line_of(m)),
      beat_(beat_of(m)),
      context_{m.link,
               line_,
               m.config,
               m.devices,
               m.sched,
               beat_,
               m.platform.keyboard,
               m.screen(),
               m.colours,
               m.message_line,
               m.edit,
               page_shown_or_blank(m).marker_cols,
               [&m](int unit) {
                 // The page is looked up when a unit changes, not when the search starts, so
                 // nothing is drawn once another page is shown. The marker columns above are taken
                 // at construction.
                 const page_description* page = page_shown(m);
                 if (page != nullptr && page->id == screens::page_id::comm_util && page->redraw_unit != nullptr) {
                   page->redraw_unit(m.screen(), m.colours, m.devices, unit);
                 }
               },
               m.wired->beat_work} {}

}  // namespace tarvok::run
