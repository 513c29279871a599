/*
 * Builds, from the session, the bundle a page works through, and carries out what a page asks for
 * beyond its own screen. page_parts_of first fills a storage object with contexts and services,
 * then a page_parts whose references point into that storage or into the session. The action
 * classes hold just a session reference and forward to the opening, search and exit code.
 */
#include "run/page_parts.h"

#include <filesystem>

#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/page_opening.h"
#include "run/program_exit.h"
#include "run/session.h"
#include "search/communication_search.h"

namespace tarvok::run {
void page_switch::open(screens::page_id id) const { open_page(m_, id); }

void device_search::run(int unit) const {
  const search_parts parts(m_);
  const search::search_context& c = parts.context();
  // Without redundancy the unit number is not looked at.
  if (!m_.redundant()) search::acquire_transceiver(c);
  else if (unit == state::switch_unit) search::acquire_switch_unit(c);
  else search::acquire_through_switch(c, unit);
}

void program_end::fatal(std::string_view message) const { fatal_error(m_, message); }

struct page_parts_of::storage {
  explicit storage(session& m)
      : title(page_shown_or_blank(m).title.of(m.redundant())),
        fields(fields_of(m)),
        terminal{m.screen(), m.terminal, m.edit, m.config},
        macro_file(m.file("tarvok.key")),
        macros{m.screen(), m.colours, title, m.terminal, m.edit, m.key_macro_table, macro_file, m.platform.replace_file},
        fault_log{m.screen(), m.colours, title, m.history.faults, m.fault_view},
        notices{m.screen(), m.colours, m.message_line, m.platform.clock},
        wait(wait_of(m)),
        line(line_of(m)),
        commands(m),
        lines{m.link, line, m.config, m.sched},
        desk({m.commands, commands.sending(), lines, m.devices, m.polls, m.sched.exit_request}),
        from{commands::face::terminal, m.platform.operator_name},
        pages(m),
        search(m),
        end(m) {}

  // Members are built in this order: title and macro_file must stand before macros, line before
  // lines, and commands and lines before desk, because the later ones are made from them.
  const screens::page_title& title;
  input::field_context fields;
  input::terminal_context terminal;
  std::filesystem::path macro_file;
  input::macro_context macros;
  screens::fault_log_context fault_log;
  screens::notice_board notices;
  platform::tick_waiting wait;
  link::line_services line;
  command_parts commands;
  commands::terminal_line_parts lines;
  commands::command_desk desk;
  commands::sender from;
  page_switch pages;
  device_search search;
  program_end end;
};

// Title and cycle are those of the page shown at this moment. open_page sets current_screen before
// it makes one of these, so an opening page gets its own.
page_parts_of::page_parts_of(session& m)
    : storage_(std::make_unique<storage>(m)),
      parts_(std::make_unique<page_parts>(page_parts{storage_->fields, storage_->terminal, storage_->macros,
                                                     storage_->fault_log, m.colours, storage_->title,
                                                     page_shown_or_blank(m).cycle,
                                                     m.config, m.key_macro_table,
                                                     storage_->notices, storage_->wait, storage_->desk,
                                                     storage_->from, storage_->pages, storage_->search, storage_->end,
                                                     m.view, m.platform.read_only})) {}

// Defined here because unique_ptr needs the complete storage type to delete it. parts_ is declared
// last and so is destroyed before the storage it refers to.
page_parts_of::~page_parts_of() = default;

}  // namespace tarvok::run
