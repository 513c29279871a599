// The names of the requests and of the decoders that read their answers.
#pragma once

namespace tarvok::devices {

// The number of each request type is the one the device documentation gives
// it; gaps are deliberate.
enum class request {
  none = 0,
  switch_et = 1,
  switch_pacos = 2,
  switch_pacms = 3,
  switch_pacfs = 4,
  unit_a_et = 5,
  unit_a_pacos = 6,
  unit_a_pacms = 7,
  unit_a_pacfs = 8,
  unit_b_et = 9,
  unit_b_pacos = 10,
  unit_b_pacms = 11,
  unit_b_pacfs = 12,
  unit_a_sel = 21,
  unit_b_sel = 22,
  switch_asr = 31,
  switch_br = 32,
  switch_ps = 33,
  switch_lm = 34,
  unit_a_as = 35,
  unit_a_br = 36,
  unit_a_ps = 37,
  unit_a_lm = 38,
  unit_a_rfj = 39,
  unit_a_lfe = 40,
  unit_b_as = 41,
  unit_b_br = 42,
  unit_b_ps = 43,
  unit_b_lm = 44,
  unit_b_rfj = 45,
  unit_b_lfe = 46,
  unit_a_pgm = 50,
  unit_b_pgm = 51,
  unit_a_xfe = 60,
  unit_b_xfe = 61,
  unit_a_lpe = 70,
  unit_b_lpe = 71,
  unit_a_rsw = 80,
  unit_b_rsw = 81,
};

enum class decoder {
  switch_equipment,
  unit_equipment,
  switch_operating,
  switch_maintenance,
  switch_faults,
  unit_operating,
  unit_maintenance,
  unit_faults,
  preselects,
  programmed,
  comm_value,
};

}  // namespace tarvok::devices
