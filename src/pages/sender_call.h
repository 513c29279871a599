// One call of a device's poll sender: advances its step, sends at most one
// query and hands the turn on when the sequence is complete. Every page's
// senders are built from it.
#pragma once

#include "link/requests.h"
#include "screens/page_id.h"

namespace tarvok::run {
struct session;
}

namespace tarvok::pages {

class sender_call {
 public:
  sender_call(run::session& m, int unit) : m_(m), unit_(unit) {}
  // A call that sent nothing leaves no request outstanding, so the keyboard
  // is not shut out while nothing is awaited.
  ~sender_call();
  sender_call(const sender_call&) = delete;
  sender_call& operator=(const sender_call&) = delete;

  // The next step of a sequence of `sequence_length` steps; a silent device
  // starts again at step 1 (its equipment query), a complete one at step 2.
  int advance(int sequence_length);
  // The pre-select rotation: ET_ while silent, SEL_ otherwise.
  int advance_preselect();
  // The request about to go out is for `page`.
  void open(screens::page_id page);
  void send(link::request type);
  // Reads nothing of a device whose field is being edited: its sequence starts again.
  void send_unless_held(link::request type);
  void send_once(bool& pending, link::request type);
  // The first ET_ of the run does not end the device's turn; it only opens the next one's.
  void send_first_equipment_query(link::request type);
  void end_turn();
  // Starts the held device's sequence again and ends its turn.
  void end_held_turn();

  bool held() const;
  bool no_comm() const;

 private:
  run::session& m_;
  int unit_;
  bool opened_ = false;
  bool sent_ = false;
};

}  // namespace tarvok::pages
