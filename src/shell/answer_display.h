// What an answer, or its time-out, changed, shown where it belongs: the page
// shown draws its columns, row 25 says what the history file did, the
// terminal prints or shows the outcome of the field it programmed, and the
// events are told.
#pragma once

#include "route/answer_road.h"
#include "run/session.h"

namespace tarvok::shell {

route::pages_in_use pages_now(const run::session& m);

void show_answer(run::session& m, const route::answer_taken& taken);
void show_time_out(run::session& m, const route::time_out_taken& taken);

}  // namespace tarvok::shell
