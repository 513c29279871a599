#include "shell/startup.h"

#include <cerrno>
#include <string>

#include "faultlog/fault_recording.h"
#include "faultlog/history_loading.h"
#include "input/key_macro_file.h"
#include "link/link_state.h"
#include "pages/page_opening.h"
#include "pages/page_table.h"
#include "platform/files/atomic_file.h"
#include "platform/files/folder_lock.h"
#include "platform/serial/posix_serial_port.h"
#include "polling/half_seconds.h"
#include "run/device_line.h"
#include "run/layer_contexts.h"
#include "run/session.h"
#include "screens/message_line.h"
#include "screens/page_frame.h"
#include "shell/comm_fields_fill.h"
#include "shell/config_file.h"
#include "shell/line_input.h"
#include "shell/setup_dialog.h"
#include "shell/splash.h"
#include "shell/stop_request.h"
#include "state/field_tables.h"

namespace tarvok::shell {
namespace {

constexpr int unattended_half_seconds = 30;
constexpr int port_error_ticks = 30;

// Refuses a second program on the same folder. A folder that cannot even be
// opened for the lock is left to the file operations to report.
bool lock_work_folder(session& m) {
  int error = 0;
  m.folder_lock = platform::FolderLock::take(m.platform.work_dir, error);
  if (!m.folder_lock && error == EWOULDBLOCK) {
    m.platform.err << "tarvok: another tarvok is already running in " << m.platform.work_dir.string()
                   << " (one program per folder, so that neither loses the other's fault history)\n";
    m.platform.err.flush();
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
  m.platform.out << "failed setvideomode command\n"
                 << "current video mode = " << config.mode << "\ncurrent video adapter = " << config.adapter
                 << "\ncurrent video monitor = " << config.monitor;
  m.platform.out.flush();
  m.platform.err << "\ntarvok needs a terminal of at least 80 x 27 characters on its standard input and output\n";
  return false;
}

// The question waits 30 half-second changes for a key; unattended, the file decides.
bool operator_answered(session& m) {
  m.sched.poll_tick = 0;
  while (m.sched.poll_tick < unattended_half_seconds) {
    end_if_stop_requested(m);
    if (m.platform.keyboard.key_waiting()) return true;
    if (!polling::count_half_second(m.sched, m.platform.clock)) m.platform.waiter.wait_until(m.platform.clock.next_half_second());
  }
  return false;
}

void read_config(session& m) {
  const config_read_result result = read_config_file(m.file("tarvok.ini"), m.config);
  if (result.fatal) fatal_error(m, *result.fatal);
  if (result.outcome == config_read::not_found) screens::write_at(m.screen(), 6, 1, config_not_found_message);
}

void run_dialog(session& m) {
  const dialog_io io{
      [&m] { return read_echoed_line(m, link::command_frame_capacity); },
      [&m] {
        wait_for_key(m);
        discard_key(m);
      },
  };
  setup_dialog(m.screen(), io, m.config);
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
  if (m.serial_port) return true;
  screens::write_at(m.screen(), 16, 1, "Error opening port, status = " + std::to_string(status));
  screens::write_at(m.screen(), 17, 1, platform::serial_status_text(status));
  platform::wait_ticks(m.platform.waiter, m.platform.timers, m.platform.clock, port_error_ticks);
  m.platform.timers.timer_release_all();
  m.platform.display.set_video_mode(-1);
  // A start that did nothing is no success: scripts and service managers read
  // the code, and the screen's message is gone with the terminal.
  m.platform.err << "tarvok: cannot open " << m.platform.port_name(m.config.setup.com_port) << ": "
                 << platform::serial_status_text(status) << " (status " << status << ")\n";
  m.platform.err.flush();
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
  m.screen().clear_screen();
  pages::open_page(m, screens::page_id::status);
  m.link.response_buffer.clear();
  m.polls.fault_read_step = m.redundant() ? 0 : 2;
}

// Read before the screen is taken, so that what the operator must know of
// the file is on the terminal (and in a log of the error stream) as plain
// lines; row 25 says it again once the pages are up. A record cut short is
// mended away at once.
void load_fault_history(session& m) {
  const faultlog::history_file file = m.history_file();
  const faultlog::history_start start = faultlog::load_history(m.history, file, m.platform.clock);
  if (start.fatal) fatal_error(m, *start.fatal);
  if (!start.notice.empty()) {
    m.platform.err << "tarvok: " << start.notice << "\n";
    m.platform.err.flush();
  }
  if (m.history.file.must_rewrite) faultlog::save_changed_history(m.history, file, m.platform.clock);
  screens::set_message(m.screen(), m.colours, m.message_line, screens::message_source::fault_history,
                       faultlog::history_message(m.history.file));
}

}  // namespace

std::optional<int> start_up(session& m) {
  if (!lock_work_folder(m)) return 1;
  load_fault_history(m);
  m.pages = pages::all_pages();
  if (!set_graphics_mode(m)) return 1;
  m.devices = state::make_device_state();
  platform::Screen& screen = m.screen();
  screen.clear_screen();
  screens::write_at(m.screen(), 1, 24, "QUORVEX - System Monitor Program");
  screens::write_at(m.screen(), 3, 30, "Initial Setup");
  screens::write_at(m.screen(), 5, 1, "Use last values for program initialization (Yes or No):? ");
  obtain_configuration(m);
  m.colours = screens::choose_colours(m.config.setup.display_type);
  if (!open_port(m)) return 1;
  run::apply_line_parameters(m);  // with the receive handler
  screen.clear_screen();
  show_splash(m);
  screen.clear_screen();
  initialise_run_state(m);
  if (!polling::wait_for_second_start(m.sched, run::beat_of(m))) end_if_stop_requested(m);
  m.sched.poll_tick = 0;
  return std::nullopt;
}

}  // namespace tarvok::shell
