/*
 * Builds a configuration from typed answers, asked on fixed screen rows from 7 down. Each answer
 * goes as raw text to a parser that settles on a value for whatever was typed, so no question is
 * asked twice. Earlier answers shape later prompts: the system type words the address question,
 * and the chosen port appears in the closing request to connect.
 */
#include "shell/setup_dialog.h"

#include "setup/leading_decimal.h"
#include "shell/config_file.h"
#include "screens/field_drawing.h"

namespace tarvok::shell {
namespace {

bool contains_any(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

std::string ask(platform::Screen& screen, const dialog_io& io, int row, std::string_view prompt) {
  screen.set_text_position(row, 1);
  screens::echo_at_cursor(screen, prompt);
  return io.read_line();
}

std::string_view address_prompt(int redundant_flag) {
  return redundant_flag == 1 ? "Enter CPX-880 address (1 to 255):? " : "Enter MVX-7700 address (1 to 255):? ";
}

std::string connect_prompt(const std::string& port) {
  return "Ensure System is ON and connected to " + port + ". Hit <ENTER> to continue";
}

// com_port counts from zero, so 0 reads as "COM1" and 3 as "COM4".
std::string com_port_name(int com_port) { return "COM" + std::to_string(com_port + 1); }

}  // namespace

int parse_system_answer(std::string_view answer) {
  // Only the first character counts: an empty line, "1" and "12" give 1, while "2" or any other
  // start gives 0.
  return answer.empty() || answer.front() == '1' ? 1 : 0;
}

int parse_address_answer(std::string_view answer) {
  // Just pressing Enter takes address 1.
  return answer.empty() ? 1 : setup::leading_decimal(answer);
}

int parse_port_answer(std::string_view answer) {
  // The digit may stand anywhere, so "3" and "COM3" both give 2. The tests run in order, so
  // "COM23" gives 1, and an answer with none of these digits gives 0, the first port.
  if (contains_any(answer, "2")) return 1;
  if (contains_any(answer, "3")) return 2;
  if (contains_any(answer, "4")) return 3;
  return 0;
}

// The line must be one of the rates exactly; a trailing blank makes it
// another line, which falls back to 9600 like any unknown rate.
baud_answer parse_baud_answer(std::string_view answer) {
  // user_br receives the index of the rate, not the rate itself: "9600" gives 0.
  for (int index : {6, 0, 1, 2, 3, 4, 5}) {
    if (answer == baud_text_for_index(index)) return {index, std::string(answer)};
  }
  return {0, baud_text_for_index(0)};
}

int parse_parity_answer(std::string_view answer) {
  // V must be tested before N, because "EVEN" holds an N as well and would otherwise be read as no
  // parity. "ODD" is known by its D, and an empty or unknown answer means even.
  if (contains_any(answer, "Vv")) return 0;
  if (contains_any(answer, "Dd")) return 1;
  if (contains_any(answer, "Nn")) return 2;
  return 0;
}

int parse_display_answer(std::string_view answer) {
  // Only a leading "2" selects the LCD; a blank typed before it gives 0.
  return !answer.empty() && answer.front() == '2' ? 1 : 0;
}

void setup_dialog(platform::Screen& screen, const dialog_io& io, configuration& config,
                  const std::optional<std::string>& named_port) {
  user_setup& setup = config.setup;
  // Asked first because the flag chooses which device the address prompt names.
  setup.redundant_flag =
      parse_system_answer(ask(screen, io, 7, "Monitor a (1) Redundant System or (2) Single MVX-7700:? "));
  setup.user_addr = parse_address_answer(ask(screen, io, 8, address_prompt(setup.redundant_flag)));
  if (named_port) {
    screen.set_text_position(9, 1);
    screens::echo_at_cursor(screen, "Communication Port: " + *named_port + " (named with --port)");
  } else {
    // Skipped for a named port, so the value in com_port is neither changed nor shown in the
    // closing prompt.
    setup.com_port =
        parse_port_answer(ask(screen, io, 9, "Enter Communication Port to be used (COM1,COM2,COM3,COM4):? "));
  }
  auto baud = parse_baud_answer(
      ask(screen, io, 10, "Enter communication port Baud Rate (19200,9600,4800,2400,1200,600,300):? "));
  setup.user_br = baud.user_br;
  config.baud_text = std::move(baud.baud_text);
  setup.user_ps = parse_parity_answer(ask(screen, io, 11, "Enter communication port parity (EVEN,ODD,NONE):? "));
  screen.set_text_position(12, 1);
  // The question spans two rows: this half is only shown, and the answer is read after the second
  // half on row 13.
  screens::echo_at_cursor(screen, "If your computer is equiped with a Liquid Crystal");
  setup.display_type = parse_display_answer(ask(screen, io, 13, "              Display (LCD) Enter 2, else Return:? "));
  screen.set_text_position(14, 1);
  screens::echo_at_cursor(screen, connect_prompt(named_port.value_or(com_port_name(setup.com_port))));
  // The key is only waited for; whichever it is, the dialog ends with the configuration already
  // filled.
  io.wait_key();
}

}  // namespace tarvok::shell
