#include "shell/startup.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "faultlog/fault_recording.h"
#include "faultlog/history_loading.h"
#include "input/key_macro_file.h"
#include "link/link_state.h"
#include "run/page_opening.h"
#include "pages/page_table.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_for_reading.h"
#include "platform/files/folder_lock.h"
#include "platform/files/priority_lines.h"
#include "platform/serial/posix_serial_port.h"
#include "platform/terminal/terminal_needs.h"
#include "polling/half_seconds.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "run/wiring.h"
#include "screens/message_line.h"
#include "screens/page_frame.h"
#include "shell/comm_fields_fill.h"
#include "shell/config_file.h"
#include "shell/event_report.h"
#include "shell/line_input.h"
#include "shell/metrics_writing.h"
#include "shell/setup_dialog.h"
#include "shell/splash.h"
#include "shell/start_line.h"
#include "shell/stop_request.h"
#include "shell/terminal_refusal.h"
#include "shell/view_refresh.h"
#include "state/field_tables.h"
#include "screens/text_drawing.h"

namespace tarvok::shell {
namespace {

constexpr int unattended_half_seconds = 30;
constexpr int port_error_ticks = 30;
constexpr std::size_t unread_note_width = 120;  // a damaged line on the error stream, cut to this

// A kept file that is there but cannot be read (no permission, a folder of its
// name) ends the program before the question, not after it or after the whole
// dialog, which would then put a new tarvok.ini in its place.
void refuse_unreadable_kept_files(session& m) {
  for (const auto& [name, label] : {std::pair{"tarvok.ini", "TARVOK.INI"}, std::pair{"tarvok.key", "TARVOK.KEY"}}) {
    const platform::file_for_reading opened = platform::open_for_reading(m.file(name));
    if (opened.file != nullptr) std::fclose(opened.file);
    if (opened.file == nullptr && opened.error != ENOENT) fatal_error(m, platform::cannot_open_for_read(label, opened.error));
  }
}

// Refuses a second program on the same folder. A folder that cannot even be
// opened for the lock is left to the file operations to report.
bool lock_work_folder(session& m) {
  int error = 0;
  m.folder_lock = platform::FolderLock::take(m.platform.work_dir, error);
  if (!m.folder_lock && error == EWOULDBLOCK) {
    const std::optional<std::string> holder = platform::FolderLock::holder(m.platform.work_dir);
    platform::write_line(m.platform.err, platform::priority::error,
                         "another tarvok is already running in " + m.platform.work_dir.string() + " (" +
                             (holder ? *holder + "; " : std::string()) +
                             "one program per folder, so that neither loses the other's fault history)");
    return false;
  }
  // Only now is no other program writing here: what a killed one left half
  // written can go.
  for (const char* name : {"tarvok.ini", "tarvok.flt", "tarvok.key"}) platform::remove_stale_temporary(m.file(name));
  return true;
}

bool set_graphics_mode(session& m) {
  platform::Display& display = m.platform.display;
  if (display.set_video_mode(18) || display.set_video_mode(6)) return true;
  const platform::video_config config = display.get_video_config();
  refuse_terminal(m.platform.out, m.platform.err, config);
  return false;
}

// A key within so many half-second changes of the clock, counted as the main loop counts them.
bool key_within(session& m, int half_seconds) {
  m.sched.poll_tick = 0;
  while (m.sched.poll_tick < half_seconds) {
    end_if_stop_requested(m);
    if (m.platform.keyboard.key_waiting()) return true;
    if (!polling::count_half_second(m.sched, m.platform.clock)) m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  return false;
}

// The question waits 30 half-second changes for a key; unattended, the file decides.
bool operator_answered(session& m) { return key_within(m, unattended_half_seconds); }

// A damaged file is still read by its rules, but not in silence: its lines are
// named under the question, with time to read them (a key, or as long as the
// question waits), and again on the error stream once the terminal is back.
void show_unread_lines(session& m, const std::vector<unread_line>& unread) {
  screens::write_at(m.screen(), 6, 1, "tarvok.ini could not be read whole; answer n next time to write it anew:");
  int row = 7;
  for (const unread_line& line : unread) {
    screens::write_at(m.screen(), row++, 3, unread_line_text(line, platform::screen_columns - 2));
    m.exit_notes.push_back(m.file("tarvok.ini").string() + " " + unread_line_text(line, unread_note_width));
  }
  screens::write_at(m.screen(), row + 1, 1, "Hit any key to continue");
  if (key_within(m, unattended_half_seconds)) discard_key(m);
}

void read_config(session& m) {
  const config_read_result result = read_config_file(m.file("tarvok.ini"), m.config);
  if (result.fatal) fatal_error(m, *result.fatal);
  if (result.outcome == config_read::not_found) screens::write_at(m.screen(), 6, 1, config_not_found_message);
  if (!result.unread.empty()) show_unread_lines(m, result.unread);
}

// The dialog does not ask for COM1 to COM4 when the port is named on the
// command line; the file keeps the value it held (or the default), so that it
// stays valid for a start without --port.
void keep_stored_com_port(session& m) {
  configuration stored;
  read_config_file(m.file("tarvok.ini"), stored);
  if (stored.config_loaded) m.config.setup.com_port = stored.setup.com_port;
}

void run_dialog(session& m) {
  if (m.platform.named_port) keep_stored_com_port(m);
  const dialog_io io{
      [&m] { return read_echoed_line(m, link::command_frame_capacity); },
      [&m] {
        wait_for_key(m);
        discard_key(m);
      },
  };
  setup_dialog(m.screen(), io, m.config, m.platform.named_port);
  if (const auto error = write_config_file(m.file("tarvok.ini"), m.config.setup)) fatal_error(m, *error);
}

void obtain_configuration(session& m) {
  if (!operator_answered(m)) {
    read_config(m);
    return;
  }
  const std::string answer = read_echoed_line(m, link::command_frame_capacity);
  const bool use_last = answer.empty() || answer[0] == 'y' || answer[0] == 'Y';
  if (use_last) read_config(m);
  if (!m.config.config_loaded || !use_last) run_dialog(m);
}

bool open_port(session& m) {
  int status = 0;
  m.serial_port = m.platform.open_serial(m.config.setup.com_port, status);
  if (m.serial_port) {
    // A wait that holds the main loop (a search) still keeps the view and the file going.
    m.wired = std::make_shared<run::wiring>(m, [&m] {
      refresh_view(m);
      write_metrics_when_due(m);
    });
    return true;
  }
  screens::write_at(m.screen(), 16, 1, "Error opening port, status = " + std::to_string(status));
  screens::write_at(m.screen(), 17, 1, platform::serial_status_text(status));
  platform::wait_ticks(m.platform.waiter, m.platform.timers, m.platform.clock, port_error_ticks);
  release_platform(m);
  // A start that did nothing is no success: scripts and service managers read
  // the code, and the screen's message is gone with the terminal.
  platform::write_line(m.platform.err, platform::priority::error,
                       "cannot open " + m.platform.port_name(m.config.setup.com_port) + ": " +
                           platform::serial_status_text(status));
  return false;
}

void load_key_macro_table(session& m) {
  if (const auto error = input::load_key_macros(m.file("tarvok.key"), m.key_macro_table, m.platform.replace_file)) {
    fatal_error(m, *error);
  }
}

void initialise_run_state(session& m) {
  for (state::unit_state& unit : m.devices.units) unit.status_text = "No Communication";
  fill_comm_fields(m.devices, m.config);
  load_key_macro_table(m);
  m.sched.exit_request = false;
  screens::clear_page(m.screen());
  run::open_page(m, screens::page_id::status);
  m.link.response_buffer.clear();
  m.polls.fault_read_step = m.redundant() ? 0 : 2;
}

// Read before the screen is taken, so that what the operator must know of
// the file is on the terminal (and in a log of the error stream) as plain
// lines; row 25 says it again once the pages are up. A record cut short is
// mended away at once.
// Commands are refused while their trail cannot be written: said now, and on row 25.
void open_audit_trail(session& m) {
  m.audit = audit::open_audit_trail(m.file("tarvok.audit"));
  if (m.audit.failure.empty()) return;
  platform::write_line(m.platform.err, platform::priority::warning, m.audit.failure);
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::audit, m.audit.failure);
}

void load_fault_history(session& m) {
  const faultlog::history_file file = m.history_file();
  const faultlog::history_start start = faultlog::load_history(m.history, file, m.platform.clock);
  if (start.fatal) fatal_error(m, *start.fatal);
  if (!start.notice.empty()) platform::write_line(m.platform.err, platform::priority::warning, start.notice);
  if (m.history.file.must_rewrite) faultlog::save_changed_history(m.history, file, m.platform.clock);
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::fault_history,
                       faultlog::history_message(m.history.file));
}

// What the main loop starts from: the first metrics file tells of a whole
// cycle's answers, and a search, which holds the loop for up to an hour, keeps
// the file going meanwhile. A service's log hears what is polled, and how.
void prepare_watch(session& m) {
  m.metrics_written = m.platform.clock.now();
  first_view(m);
  tell(m, platform::priority::info, start_line_text(m));
}

// Without a terminal nobody answers the question or the dialog: the
// configuration is the file's, or the program cannot run.
bool read_config_unattended(session& m) {
  const std::filesystem::path file = m.file("tarvok.ini");
  const config_read_result result = read_config_file(file, m.config);
  if (result.fatal) fatal_error(m, *result.fatal);
  // A service must not run on settings half read: nobody is there to see a warning.
  if (!result.unread.empty()) {
    for (const unread_line& line : result.unread) {
      platform::write_line(m.platform.err, platform::priority::error,
                           file.string() + " " + unread_line_text(line, unread_note_width));
    }
    platform::write_line(m.platform.err, platform::priority::error,
                         file.string() + " could not be read whole: run tarvok there once on a terminal"
                                         " and answer n to write it anew");
    m.platform.display.set_video_mode(-1);
    return false;
  }
  if (result.outcome == config_read::loaded) return true;
  std::error_code ec;
  platform::write_line(m.platform.err, platform::priority::error,
                       std::filesystem::exists(file, ec)
                           ? file.string() + " cannot be read"
                           : "no tarvok.ini in " + m.platform.work_dir.string() +
                                 ": run tarvok there once on a terminal to answer the set-up questions");
  m.platform.display.set_video_mode(-1);
  return false;
}

// The same start as on a terminal but for the question, the dialog and the
// splash: nobody is there to see them.
std::optional<int> start_up_headless(session& m) {
  if (!set_graphics_mode(m)) return 1;
  m.devices = state::make_device_state();
  if (!read_config_unattended(m)) return 1;
  m.colours = screens::choose_colours(m.config.setup.display_type);
  if (!open_port(m)) return 1;
  run::apply_line_parameters(m);
  initialise_run_state(m);
  if (!polling::wait_for_second_start(m.sched, run::beat_of(m))) end_if_stop_requested(m);
  m.sched.poll_tick = 0;
  prepare_watch(m);
  return std::nullopt;
}

}  // namespace

std::optional<int> start_up(session& m) {
  if (!lock_work_folder(m)) return 1;
  refuse_unreadable_kept_files(m);
  load_fault_history(m);
  open_audit_trail(m);
  m.pages = pages::all_pages();
  if (m.platform.headless) return start_up_headless(m);
  if (!set_graphics_mode(m)) return 1;
  m.devices = state::make_device_state();
  platform::Screen& screen = m.screen();
  screens::clear_page(screen);
  screens::write_at(m.screen(), 1, 24, "QUORVEX - System Monitor Program");
  screens::write_at(m.screen(), 3, 30, "Initial Setup");
  screens::write_at(m.screen(), 5, 1, "Use last values for program initialization (Yes or No):? ");
  obtain_configuration(m);
  m.colours = screens::choose_colours(m.config.setup.display_type);
  if (!open_port(m)) return 1;
  run::apply_line_parameters(m);  // with the receive handler
  screens::clear_page(screen);
  show_splash(m);
  screens::clear_page(screen);
  initialise_run_state(m);
  if (!polling::wait_for_second_start(m.sched, run::beat_of(m))) end_if_stop_requested(m);
  m.sched.poll_tick = 0;
  prepare_watch(m);
  return std::nullopt;
}

}  // namespace tarvok::shell
