#include "link/requests.h"

namespace tarvok::link {
namespace {

constexpr int S = 0;
constexpr int A = 1;
constexpr int B = 2;

// comm/util field indices (the state layer names them; link only carries them).
constexpr int address = 0, baud_rate = 1, parity = 2, lock = 4, rfj = 5, rsw = 6, lfe = 7, lpe = 8, xfe = 11;

using enum request;
using enum decoder;
using enum redraw;

// Only ET_ to the switch unit (it asks both units first) and SEL_ (three
// pre-selects) wait for the longer answer time. LM is also read on the status
// page, where its comm column is not shown.
constexpr std::array rows{
    request_row{switch_et, S, "ET_\r", true, switch_equipment, -1, no_column},
    request_row{switch_pacos, S, "PACOS_\r", false, switch_operating, -1, status_column},
    request_row{switch_pacms, S, "PACMS_\r", false, switch_maintenance, -1, status_column},
    request_row{switch_pacfs, S, "PACFS_\r", false, switch_faults, -1, status_column},
    request_row{unit_a_et, A, "ET_\r", false, unit_equipment, -1, no_column},
    request_row{unit_a_pacos, A, "PACOS_\r", false, unit_operating, -1, status_column},
    request_row{unit_a_pacms, A, "PACMS_\r", false, unit_maintenance, -1, status_column},
    request_row{unit_a_pacfs, A, "PACFS_\r", false, unit_faults, -1, status_column},
    request_row{unit_b_et, B, "ET_\r", false, unit_equipment, -1, no_column},
    request_row{unit_b_pacos, B, "PACOS_\r", false, unit_operating, -1, status_column},
    request_row{unit_b_pacms, B, "PACMS_\r", false, unit_maintenance, -1, status_column},
    request_row{unit_b_pacfs, B, "PACFS_\r", false, unit_faults, -1, status_column},
    request_row{unit_a_sel, A, "SEL_\r", true, preselects, -1, preselect_column},
    request_row{unit_b_sel, B, "SEL_\r", true, preselects, -1, preselect_column},
    request_row{switch_asr, S, "ASR_\r", false, comm_value, address, comm_column},
    request_row{switch_br, S, "BR_\r", false, comm_value, baud_rate, comm_column},
    request_row{switch_ps, S, "PS_\r", false, comm_value, parity, comm_column},
    request_row{switch_lm, S, "LM_\r", false, comm_value, lock, comm_column},
    request_row{unit_a_as, A, "AS_\r", false, comm_value, address, comm_column},
    request_row{unit_a_br, A, "BR_\r", false, comm_value, baud_rate, comm_column},
    request_row{unit_a_ps, A, "PS_\r", false, comm_value, parity, comm_column},
    request_row{unit_a_lm, A, "LM_\r", false, comm_value, lock, comm_column},
    request_row{unit_a_rfj, A, "RFJ_\r", false, comm_value, rfj, comm_column},
    request_row{unit_a_lfe, A, "LFE_\r", false, comm_value, lfe, comm_column},
    request_row{unit_b_as, B, "AS_\r", false, comm_value, address, comm_column},
    request_row{unit_b_br, B, "BR_\r", false, comm_value, baud_rate, comm_column},
    request_row{unit_b_ps, B, "PS_\r", false, comm_value, parity, comm_column},
    request_row{unit_b_lm, B, "LM_\r", false, comm_value, lock, comm_column},
    request_row{unit_b_rfj, B, "RFJ_\r", false, comm_value, rfj, comm_column},
    request_row{unit_b_lfe, B, "LFE_\r", false, comm_value, lfe, comm_column},
    request_row{unit_a_pgm, A, "PGM_\r", false, programmed, -1, no_column},
    request_row{unit_b_pgm, B, "PGM_\r", false, programmed, -1, no_column},
    request_row{unit_a_xfe, A, "XFE_\r", false, comm_value, xfe, comm_column},
    request_row{unit_b_xfe, B, "XFE_\r", false, comm_value, xfe, comm_column},
    request_row{unit_a_lpe, A, "LPE_\r", false, comm_value, lpe, comm_column},
    request_row{unit_b_lpe, B, "LPE_\r", false, comm_value, lpe, comm_column},
    request_row{unit_a_rsw, A, "RSW_\r", false, comm_value, rsw, comm_column},
    request_row{unit_b_rsw, B, "RSW_\r", false, comm_value, rsw, comm_column},
};

constexpr unit_requests unit_a_requests{unit_a_et, unit_a_pacos, unit_a_pacms, unit_a_pacfs, unit_a_lm, unit_a_pgm,
                                        unit_a_sel,
                                        {unit_a_as, unit_a_br, unit_a_ps, unit_a_lm, unit_a_rfj, unit_a_rsw, unit_a_lfe,
                                         unit_a_lpe},
                                        unit_a_xfe};
constexpr unit_requests unit_b_requests{unit_b_et, unit_b_pacos, unit_b_pacms, unit_b_pacfs, unit_b_lm, unit_b_pgm,
                                        unit_b_sel,
                                        {unit_b_as, unit_b_br, unit_b_ps, unit_b_lm, unit_b_rfj, unit_b_rsw, unit_b_lfe,
                                         unit_b_lpe},
                                        unit_b_xfe};

}  // namespace

std::span<const request_row> request_table() { return rows; }

const request_row* find_request(request type) {
  for (const request_row& r : rows) {
    if (r.type == type) return &r;
  }
  return nullptr;
}

const unit_requests& requests_of_unit(int unit) { return unit == A ? unit_a_requests : unit_b_requests; }

}  // namespace tarvok::link
