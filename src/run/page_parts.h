// What the pages work on: the operator's side of each layer (the fields, the
// terminal line, the macros, the fault log's position), row 25's notice, and
// the objects through which a page acts beyond its own screen: the command
// desk (every command to the installation), the page switch, the search, the
// end of the program. No page reaches the line, the schedule or the platform
// other than through these.
#pragma once

#include <memory>
#include <string_view>

#include "commands/command_desk.h"
#include "input/field_context.h"
#include "input/macro_editing.h"
#include "input/terminal_context.h"
#include "platform/time/waiter.h"
#include "run/page.h"
#include "screens/fault_log_browsing.h"
#include "screens/operator_notice.h"
#include "screens/page_id.h"
#include "setup/key_macros.h"
#include "view/installation_view.h"

namespace tarvok::run {
struct session;

// Makes another page the one shown.
class page_switch {
 public:
  explicit page_switch(session& m) : m_(m) {}
  void open(screens::page_id id) const;

 private:
  session& m_;
};

// "Acquire Comm?" YES: the communication search for a unit.
class device_search {
 public:
  explicit device_search(session& m) : m_(m) {}
  void run(int unit) const;

 private:
  session& m_;
};

// A file the program keeps could not be written: the program ends.
class program_end {
 public:
  explicit program_end(session& m) : m_(m) {}
  [[noreturn]] void fatal(std::string_view message) const;

 private:
  session& m_;
};

struct page_parts {
  const input::field_context& fields;        // the page shown's table (none off the device pages)
  const input::terminal_context& terminal;
  const input::macro_context& macros;
  const screens::fault_log_context& fault_log;
  const screens::colour_set& colours;
  const screens::page_title& title;          // the page shown's, in this configuration
  choice_cycle cycle;                        // the page shown's choices
  setup::configuration& config;              // the line settings terminal mode shows and chooses
  const setup::macro_table& key_macros;
  const screens::notice_board& notices;
  const platform::tick_waiting& wait;        // a refusal stands this long
  commands::command_desk& desk;
  const commands::sender& from;              // the terminal's operator
  const page_switch& pages;
  const device_search& search;
  const program_end& end;
  const view::installation_view& view;       // what the faces see: who carries traffic
  bool read_only;
};

// The parts of the page shown, made from the session for one key or one
// page's turn; they hold what they are made of.
class page_parts_of {
 public:
  explicit page_parts_of(session& m);
  ~page_parts_of();
  page_parts_of(const page_parts_of&) = delete;
  page_parts_of& operator=(const page_parts_of&) = delete;
  const page_parts& parts() const { return *parts_; }

 private:
  struct storage;
  std::unique_ptr<storage> storage_;
  std::unique_ptr<page_parts> parts_;
};

}  // namespace tarvok::run
