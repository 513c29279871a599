/*
 * Turns a unit and a status field number into the long text of that fault. The unit's first fault
 * field is subtracted from the number, and the result indexes one of two constant tables, so the
 * order of the texts must match the fault labels in field_tables.cpp.
 */
#include "state/fault_texts.h"

#include <array>

#include "state/device_state.h"

namespace tarvok::state {
namespace {

// These two must equal switch_first_fault_field and unit_first_fault_field in field_tables.h, or
// faults get their neighbours' texts.
constexpr int first_switch_fault = 10;
constexpr int first_unit_fault = 8;

constexpr std::array<std::string_view, 10> switch_texts = {
    "XVA:  Input Power Unit A",     "XVB:  Input Power Unit B",      "P05:  Internal +5 volt power",
    "P32:  Internal +32 volt power", "ULA:  Uplink Fault on Unit A",  "ULB:  Uplink Fault on Unit B",
    "ULS:  Uplink Switch Ambiguity", "DLA:  Downlink Fault on Unit A", "DLB:  Downlink Fault on Unit B",
    "DLS:  Downlink Switch Ambiguity",
};

// Units A and B share their texts.
constexpr std::array<std::string_view, 12> transceiver_texts = {
    "RST:  Unit experienced a Restart", " UL:  Uplink Fault",
    " DL:  Downlink Fault",             "PS5:  Internal +5 volt power",
    "P12:  Internal +12 volt power",    "HPA:  High Power Amplifier fault",
    "LNA:  Low Noise Amplifier fault",  "ULD:  Up Conv. LO Lock Detect",
    "DLD:  Dn Conv. LO Lock Detect",    "ILD:  IF LO Lock Detect",
    "UCM:  Up Conv. Module",            "DCM:  Dn Conv. Module",
};

template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& texts, int index) {
  // Switch unit field 9 gives index -1 and field 20 gives 10; both miss the ten-entry table and
  // yield an empty text.
  if (index < 0 || index >= static_cast<int>(N)) return {};
  return texts[index];
}

}  // namespace

std::string_view fault_text(int unit, int field) {
  if (unit == switch_unit) return pick(switch_texts, field - first_switch_fault);
  if (unit == unit_a || unit == unit_b) return pick(transceiver_texts, field - first_unit_fault);
  return {};
}

}  // namespace tarvok::state
