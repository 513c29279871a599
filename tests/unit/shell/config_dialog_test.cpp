/*
 * Checks the setup dialog, first its answer parsers alone and then the whole conversation on a
 * Screen held in memory. The dialog gets its input through two callbacks, one for a line and one
 * for a key, so the tests feed it fixed answers and note where the cursor stood at each read. The
 * results are the prompts on the screen and the changed configuration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/screen.h"
#include "shell/setup_dialog.h"

namespace tarvok::shell {
namespace {

// Result cannot be deduced from the braced lists, so each call of check_answers names it.
template <typename Result>
struct answer_case {
  std::string answer;
  Result expected;
};

template <typename Result, typename Parse>
void check_answers(const char* question, Parse parse, const std::vector<answer_case<Result>>& cases) {
  for (const auto& c : cases) EXPECT_EQ(parse(c.answer), c.expected) << question << " answered \"" << c.answer << '"';
}

TEST(ConfigDialogAnswers, SystemAddressPortParityDisplay) {
  // Only the first character counts: 12 is taken as 1, while a leading blank gives 0. An empty
  // answer means a redundant system.
  check_answers<int>("system", parse_system_answer,
                     {{"1", 1}, {"", 1}, {"12", 1}, {"2", 0}, {" 1", 0}, {"x", 0}});
  // An empty answer gives address 1, but text without a number gives 0. The range in the prompt is
  // not enforced here: 300 passes through.
  check_answers<int>("address", parse_address_answer,
                     {{"", 1}, {"10", 10}, {"300", 300}, {"0", 0}, {" 42", 42}, {"7a", 7}, {"abc", 0}});
  // The result is the port digit less one, so COM2 gives 1 and a bare 4 gives 3. In COM23 the 2
  // decides, and an answer without a port digit falls to 0.
  check_answers<int>("port", parse_port_answer,
                     {{"", 0}, {"COM1", 0}, {"COM2", 1}, {"com3", 2}, {"4", 3}, {"COM23", 1}, {"X", 0}});
  // Upper and lower case count alike, and a bare n is enough for no parity. Anything that names
  // neither odd nor none becomes 0, even parity.
  check_answers<int>("parity", parse_parity_answer,
                     {{"odd", 1}, {"NONE", 2}, {"X", 0}, {"", 0}, {"EVEN", 0}, {"even", 0}, {"n", 2}, {"ODD", 1}});
  check_answers<int>("display", parse_display_answer, {{"2", 1}, {"22", 1}, {"", 0}, {"1", 0}, {" 2", 0}});
}

TEST(ConfigDialogAnswers, BaudRateLineMustMatchExactly) {
  // A blank before or after the rate spoils the match, and whatever does not match becomes 9600
  // with index 0. That is why "4800 " does not give 4800.
  const std::vector<answer_case<baud_answer>> cases = {
      {"19200", {6, "19200"}}, {"9600", {0, "9600"}},  {"4800", {1, "4800"}},  {"2400", {2, "2400"}},
      {"1200", {3, "1200"}},   {"600", {4, "600"}},    {"300", {5, "300"}},    {"9600 ", {0, "9600"}},
      {"4800 ", {0, "9600"}},  {" 2400", {0, "9600"}}, {"12345", {0, "9600"}}, {"", {0, "9600"}},
  };
  for (const auto& c : cases) {
    const auto got = parse_baud_answer(c.answer);
    EXPECT_EQ(got.user_br, c.expected.user_br) << '"' << c.answer << '"';
    EXPECT_EQ(got.baud_text, c.expected.baud_text) << '"' << c.answer << '"';
  }
}

struct dialog_case {
  std::vector<std::string> answers;
  user_setup expected;
  std::string baud_text;
  std::string address_prompt;
  std::string connect_prompt;
};

TEST(ConfigDialog, AsksAtRowsSevenToFourteenAndFillsTheSetup) {
  // The second case relies on defaults: the empty address becomes 1, and the blank after 19200
  // turns the rate into 9600 with index 0. Its first answer also changes the device named in the
  // address prompt.
  const std::vector<dialog_case> cases = {
      {{"1", "10", "COM2", "9600", "EVEN", ""},
       {1, 10, 1, 0, 0, 0},
       "9600",
       "Enter CPX-880 address (1 to 255):? ",
       "Ensure System is ON and connected to COM2. Hit <ENTER> to continue"},
      {{"2", "", "COM4", "19200 ", "odd", "2"},
       {0, 1, 3, 0, 1, 1},
       "9600",
       "Enter MVX-7700 address (1 to 255):? ",
       "Ensure System is ON and connected to COM4. Hit <ENTER> to continue"},
      {{"", "200", "", "300", "none", "x"}, {1, 200, 0, 5, 2, 0}, "300", "Enter CPX-880 address (1 to 255):? ",
       "Ensure System is ON and connected to COM1. Hit <ENTER> to continue"},
  };
  for (const auto& c : cases) {
    platform::Screen screen;
    // This text stands above the dialog's rows, to show at the end that the dialog does not clear
    // the screen.
    screen.set_text_position(5, 1);
    screen.out_text("Use last values");
    std::vector<platform::TextPosition> read_at;
    std::size_t next = 0;
    int keys = 0;
    // The cursor is noted before the answer is handed over. With at(), a question too many throws
    // instead of reading past the list.
    const dialog_io io{[&] {
                         read_at.push_back(screen.text_position());
                         return c.answers.at(next++);
                       },
                       [&] { ++keys; }};
    configuration config{{0, 0, 0, 0, 0, 0}, "", true};
    setup_dialog(screen, io, config);

    const std::vector<std::string> prompts = {
        "Monitor a (1) Redundant System or (2) Single MVX-7700:? ",
        c.address_prompt,
        "Enter Communication Port to be used (COM1,COM2,COM3,COM4):? ",
        "Enter communication port Baud Rate (19200,9600,4800,2400,1200,600,300):? ",
        "Enter communication port parity (EVEN,ODD,NONE):? ",
        "If your computer is equiped with a Liquid Crystal",
        "              Display (LCD) Enter 2, else Return:? ",
        c.connect_prompt,
    };
    for (std::size_t i = 0; i < prompts.size(); ++i) {
      const int row = 7 + static_cast<int>(i);
      EXPECT_EQ(screen.text_at(row, 1, static_cast<int>(prompts[i].size())), prompts[i]) << "row " << row;
    }
    // Each answer is read right behind its prompt; rows 12 and 13 are one question.
    const std::vector<int> answer_rows = {7, 8, 9, 10, 11, 13};
    // Row 12 is missing because the display question runs over two rows and is answered on the
    // second; row 14 waits for a key, not a line.
    ASSERT_EQ(read_at.size(), answer_rows.size());
    for (std::size_t i = 0; i < answer_rows.size(); ++i) {
      const auto& prompt = prompts[static_cast<std::size_t>(answer_rows[i] - 7)];
      // A prompt starts in column 1, so one of n characters leaves the cursor in column n + 1.
      EXPECT_EQ(read_at[i], (platform::TextPosition{answer_rows[i], static_cast<int>(prompt.size()) + 1}));
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(screen.text_at(5, 1, 15), "Use last values");  // the screen is not cleared
    const auto& s = config.setup;
    EXPECT_EQ((std::vector{s.redundant_flag, s.user_addr, s.com_port, s.user_br, s.user_ps, s.display_type}),
              (std::vector{c.expected.redundant_flag, c.expected.user_addr, c.expected.com_port, c.expected.user_br,
                           c.expected.user_ps, c.expected.display_type}));
    EXPECT_EQ(config.baud_text, c.baud_text);
  }
}

// With --port the port is known: row 9 names it instead of asking, and row 14 asks for that port.
TEST(ConfigDialog, APortNamedOnTheCommandLineIsShownInsteadOfAsked) {
  platform::Screen screen;
  // One answer fewer than in the full dialog, as nothing is read for the port.
  const std::vector<std::string> answers{"1", "10", "9600", "EVEN", ""};
  std::vector<int> read_rows;
  const dialog_io io{[&] {
                       read_rows.push_back(screen.text_position().row);
                       return answers.at(read_rows.size() - 1);
                     },
                     [] {}};
  // com_port starts at 2 because an empty or unknown port answer would give 0; a 2 at the end
  // shows that the dialog left it alone.
  configuration config{{0, 0, 2, 0, 0, 0}, "", true};
  setup_dialog(screen, io, config, std::string("rfc2217://10.0.0.5:2000"));

  EXPECT_EQ(read_rows, (std::vector<int>{7, 8, 10, 11, 13}));
  const std::string row9 = "Communication Port: rfc2217://10.0.0.5:2000 (named with --port)";
  // One column more than the text is compared, so the row must end in a blank right after it.
  EXPECT_EQ(screen.text_at(9, 1, static_cast<int>(row9.size()) + 1), row9 + " ");
  const std::string row14 = "Ensure System is ON and connected to rfc2217://10.0.0.5:2000. Hit <ENTER> to continue";
  // The full sentence has 85 characters, so only the part that fits into 80 columns is compared.
  EXPECT_EQ(screen.text_at(14, 1, 80), row14.substr(0, 80));
  EXPECT_EQ(config.setup.com_port, 2);  // as it was
}

}  // namespace
}  // namespace tarvok::shell
