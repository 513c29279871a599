// Hands every complete answer to the decoder of the request it answers.
#pragma once

namespace tarvok::run {
struct monitor;
}

namespace tarvok::state {

// Decodes the answer in the response buffer by `request_type`, redraws the
// polled unit's column of the screen shown, and empties the buffer.
void response_dispatcher(run::monitor& m);

}  // namespace tarvok::state
