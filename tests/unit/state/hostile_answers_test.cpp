// Whatever completes on the line reaches some decoder: none may read beyond the
// answer or leave a text longer than its field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "state/comm_decoders.h"
#include "state/fault_detection.h"
#include "state/field_tables.h"
#include "state/preselect_decoders.h"
#include "state/status_decoders.h"

namespace tarvok::state {
namespace {

// Adding up the sizes uses the returned lists; the total itself is not tested, as the bounds are
// what matters here.
struct counting_logger {
  std::size_t count = 0;
  void take(const new_faults& found) { count += found.size(); }
};

// Mixes empty and one-character answers, lines cut off inside a mark or a hex pair, and long runs
// of one byte. The runs are built with a count because a plain literal would end at the first
// "\0". The line with 170 nines puts its "_" at index 171, far past any normal address.
std::vector<std::string> hostile_answers() {
  std::vector<std::string> answers = {
      "",
      "]",
      "?",
      "_",
      "_]",
      "-",
      "A",
      "B",
      ">10/PACOS]",
      ">10/PACOS_]",
      ">10/PACOS_\r]",
      ">10/PACOS_F",
      ">10/ET_ABCDEFGHIJKL-",
      ">10/ET_- CPX\rA",
      ">10/ET_- CPX\rA - \rB",
      ">11/SEL_ 2 3",
      ">11/SEL_1 UCF",
      ">11/SEL_1 UCF=1\rDCF=2\rUCA",
      ">11/SEL_1 UCF=1\rDCF=2\rUCA=3\rDC",
      ">11/SEL_ 3 2 None",
      "23",
      "no underscore at all, but long enough to pass the ET length test",
      std::string(300, '\xFF'),
      std::string(300, '\0'),
      std::string(300, '_'),
      std::string(300, 'F'),
      std::string(300, 'C'),
      ">" + std::string(170, '9') + "_" + std::string(5, 'Z') + "\r]",
  };
  std::string every_byte;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  answers.push_back(every_byte);
  // Behind the "X_" the value starts with byte 0 and meets a "\r" at byte 13.
  answers.push_back(">11/X_" + every_byte);
  return answers;
}

template <typename Rows>
void expect_fitting(const Rows& rows) {
  for (const auto& row : rows) {
    for (const auto& e : row) EXPECT_LE(static_cast<int>(e.value.size()), e.max_len) << e.label;
  }
}

TEST(StateHostileAnswers, NoDecoderOverrunsAnswerOrField) {
  // Declared before the decoders because two kinds of lambda keep a reference to it.
  counting_logger log;
  using decoder = std::function<void(device_state&, std::string_view)>;
  std::vector<decoder> decoders = {
      [](device_state& s, std::string_view a) { decode_switch_equipment(s, a); },
      [](device_state& s, std::string_view a) { decode_switch_operating(s, a); },
      [](device_state& s, std::string_view a) { decode_switch_maintenance(s, a); },
      [&](device_state& s, std::string_view a) { log.take(decode_switch_faults(s, a)); },
  };
  for (int unit : {unit_a, unit_b}) {
    decoders.push_back([unit](device_state& s, std::string_view a) { decode_unit_equipment(s, a, unit); });
    decoders.push_back([unit](device_state& s, std::string_view a) { decode_unit_operating(s, a, unit); });
    decoders.push_back([unit](device_state& s, std::string_view a) { decode_unit_maintenance(s, a, unit); });
    // Unit B gets unit A's request type too, which matters for the equipment name and not for the
    // row decoded.
    decoders.push_back([unit, &log](device_state& s, std::string_view a) { log.take(decode_unit_faults(s, a, unit, link::request::unit_a_pacfs)); });
    decoders.push_back([unit](device_state& s, std::string_view a) { decode_preselects(s, a, unit); });
    decoders.push_back([unit](device_state& s, std::string_view a) { decode_programmed(s, a, unit); });
  }
  // Includes pairs without a decoder, which have to ignore the answer whatever it holds.
  for (int unit = 0; unit < unit_count; ++unit) {
    for (int field = 0; field < comm_field_count; ++field) {
      decoders.push_back([unit, field](device_state& s, std::string_view a) { decode_comm_value(s, a, unit, field); });
    }
  }
  // Shared by all answers and decoders, so later calls also meet texts left by earlier ones.
  device_state s = make_device_state();
  for (const auto& answer : hostile_answers()) {
    // Exactly the answer's bytes, so the sanitizers see any read beyond them.
    const std::vector<char> bytes(answer.begin(), answer.end());
    // The empty answer gives a view of size 0 whose pointer may be null, so decoders must check
    // the size before reading.
    const std::string_view view(bytes.data(), bytes.size());
    for (const auto& decode : decoders) decode(s, view);
  }
  expect_fitting(s.status_fields);
  expect_fitting(s.preselect_fields);
  expect_fitting(s.comm_fields);
  // The status text is not a table entry with a max_len; its limit is the constant
  // status_text_capacity.
  for (const auto& u : s.units) EXPECT_LE(u.status_text.size(), status_text_capacity);
}

}  // namespace
}  // namespace tarvok::state
