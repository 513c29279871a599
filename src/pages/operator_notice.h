// What became of the operator's key, said on row 25 for a few seconds: a
// refusal, an edit given up.
#pragma once

#include <string>

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

void show_operator_notice(run::session& m, std::string text);
// The notice goes once its time is up.
void end_due_notice(run::session& m);

}  // namespace tarvok::pages
