// Every answer decoder over arbitrary answers, one device state for a whole
// input, so that each decoder also meets what the others left behind; and
// whatever they left, the metrics file made of it is well-formed.
//
// Input: records of one selector byte (request row and polled unit) followed by
// the answer up to and including its "]", as the answer collection hands it on.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "faultlog/fault_entry.h"
#include "fuzz_require.h"
#include "link/requests.h"
#include "metrics/exposition.h"
#include "view/view_building.h"
#include "state/answer_decoding.h"
#include "state/fault_detection.h"
#include "state/field_tables.h"

namespace tarvok::fuzz {
namespace {

using state::device_state;
using state::field_entry;

// Every request row with every polled unit, as the dispatcher could meet
// them; a fault answer only with its own unit, since the row names the
// equipment of its records.
struct decoder_call {
  const link::request_row* request;
  int polled_unit;
};

bool names_its_unit(const link::request_row& r) {
  return r.decode == link::decoder::switch_faults || r.decode == link::decoder::unit_faults;
}

std::vector<decoder_call> all_calls() {
  std::vector<decoder_call> calls;
  for (const link::request_row& r : link::request_table()) {
    for (int unit = 0; unit < state::unit_count; ++unit) {
      if (!names_its_unit(r) || unit == r.unit) calls.push_back({&r, unit});
    }
  }
  return calls;
}

// Checks each record against the fault fields that turned into "FLT" in the same call.
struct recording_logger {
  struct record {
    std::string equipment;
    std::string fault;
  };
  std::vector<record> records;
};

void decode(const decoder_call& c, device_state& s, std::string_view answer, recording_logger& logger) {
  for (const state::new_fault& f : state::decode_answer(s, *c.request, answer, c.polled_unit).faults) {
    logger.records.push_back({std::string(f.equipment), std::string(f.fault_text)});
  }
}

template <typename Row, typename Check>
void for_each_entry(const std::array<Row, state::unit_count>& table, const std::array<Row, state::unit_count>& before,
                    Check check) {
  for (std::size_t unit = 0; unit < table.size(); ++unit)
    for (std::size_t f = 0; f < table[unit].size(); ++f) check(table[unit][f], before[unit][f]);
}

// Decoders change values and flags only; where a value goes and how long it may be stay.
void require_fits_layout(const field_entry& now, const field_entry& layout) {
  require(now.value.size() <= static_cast<std::size_t>(std::max(now.max_len, 0)));
  require(now.row == layout.row && now.col == layout.col && now.max_len == layout.max_len);
  require(now.label.data() == layout.label.data() && now.label.size() == layout.label.size());
}

void require_layout(const device_state& s, const device_state& layout) {
  for_each_entry(s.status_fields, layout.status_fields, require_fits_layout);
  for_each_entry(s.preselect_fields, layout.preselect_fields, require_fits_layout);
  for_each_entry(s.comm_fields, layout.comm_fields, require_fits_layout);
  for (const auto& unit : s.units) require(unit.status_text.size() <= state::status_text_capacity);
}

bool is_fault_text(std::string_view v) { return v == "XXX" || v == "OK " || v == "OK*" || v == "FLT" || v == "N/A"; }

std::string_view expected_equipment(int unit) {
  constexpr std::array<std::string_view, state::unit_count> names = {"CPX", "Unit A", "Unit B"};
  return names[static_cast<std::size_t>(unit)];
}

// One record for every fault field that has just become "FLT", naming its unit.
void require_fault_records(const device_state& s, const device_state& before, const recording_logger& logger) {
  std::size_t new_faults = 0;
  int faulted_unit = -1;
  for (int unit = 0; unit < state::unit_count; ++unit) {
    for (int f = state::first_fault_field(unit); f < state::status_field_count; ++f) {
      const auto& now = s.status_fields[unit][f].value;
      require(is_fault_text(now));
      if (now == "FLT" && before.status_fields[unit][f].value != "FLT") {
        ++new_faults;
        faulted_unit = unit;
      }
    }
  }
  require(logger.records.size() == new_faults);
  for (const auto& r : logger.records) {
    require(r.equipment == expected_equipment(faulted_unit));
    require(!r.fault.empty() && r.fault.size() <= faultlog::fault_size);
  }
}

bool is_name_char(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }

// `name{installation="…",label="…",…} value`: label values without quotes or
// backslashes (only the installation's could have them, and it is fixed here),
// a finite number as the value.
void require_sample_line(std::string_view line) {
  const auto brace = line.find('{');
  require(brace != std::string_view::npos && line.starts_with("tarvok_"));
  require(std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(brace), is_name_char));
  const auto close = line.find("} ", brace);
  require(close != std::string_view::npos);
  std::string_view labels = line.substr(brace + 1, close - brace - 1);
  require(labels.starts_with("installation=\"fuzz\""));
  while (!labels.empty()) {
    const auto eq = labels.find("=\"");
    require(eq != std::string_view::npos && eq > 0);
    const auto end = labels.find('"', eq + 2);
    require(end != std::string_view::npos && labels.substr(eq + 2, end - eq - 2).find('\\') == std::string_view::npos);
    labels.remove_prefix(end + 1);
    if (!labels.empty()) {
      require(labels.front() == ',');
      labels.remove_prefix(1);
    }
  }
  const std::string_view value = line.substr(close + 2);
  double number = 0;
  const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  require(error == std::errc{} && ptr == value.data() + value.size() && std::isfinite(number));
}

void require_well_formed_metrics(const device_state& s) {
  const link::exchange_counters exchanges;
  for (const bool redundant : {true, false}) {
    setup::configuration config;
    config.setup.redundant_flag = redundant ? 1 : 0;
    const view::installation_view v = view::build_view({s, config, exchanges, 0, {"port", true}, {}, "1.0", 0});
    const std::string text = metrics::exposition_text(v, {"fuzz", "1.0"});
    require(text.empty() || text.ends_with('\n'));
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::string_view line = rest.substr(0, rest.find('\n'));
      rest.remove_prefix(line.size() + 1);
      if (line.starts_with("# HELP tarvok_") || line.starts_with("# TYPE tarvok_")) continue;
      require_sample_line(line);
    }
  }
}

// The next record's answer: up to and including the first "]", or the rest.
std::string_view next_answer(std::string_view& rest) {
  const auto end = rest.find(']');
  const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
  const std::string_view answer = rest.substr(0, length);
  rest.remove_prefix(length);
  return answer;
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  static const std::vector<fuzz::decoder_call> calls = fuzz::all_calls();
  static const state::device_state layout = state::make_device_state();

  state::device_state s = layout;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const auto& call = calls[static_cast<unsigned char>(rest.front()) % calls.size()];
    rest.remove_prefix(1);
    // A copy of exactly the answer's size, so that a read past its end is caught.
    const std::string_view slice = fuzz::next_answer(rest);
    const std::vector<char> copy(slice.begin(), slice.end());
    const std::string_view answer(copy.data(), copy.size());
    const state::device_state before = s;
    fuzz::recording_logger logger;
    fuzz::decode(call, s, answer, logger);
    fuzz::require_layout(s, layout);
    fuzz::require_fault_records(s, before, logger);
  }
  for (auto& unit : s.units) unit.no_comm = false;  // every device's values, as answering devices give them
  fuzz::require_well_formed_metrics(s);
  return 0;
}
