/*
 * Turns a poll request number into a query on the line. send_request looks the number up in a
 * fixed table, has a frame begun for the unit found there, appends the command text and passes the
 * frame on to be sent. The number and the frame stay behind in the shared monitor, under m.polls
 * and m.link.
 */
#include "link/poll_commands.h"

#include <array>

#include "link/frames.h"
#include "shell/monitor.h"

namespace tarvok::link {
namespace {

constexpr int S = state::switch_unit;
constexpr int A = state::unit_a;
constexpr int B = state::unit_b;

// Only ET_ to the switch unit (it asks both units first) and SEL_ (three
// pre-selects) wait for the longer answer time.
constexpr std::array requests{
    request_info{1, S, "ET_\r", true},     request_info{2, S, "PACOS_\r", false},
    request_info{3, S, "PACMS_\r", false}, request_info{4, S, "PACFS_\r", false},
    request_info{5, A, "ET_\r", false},    request_info{6, A, "PACOS_\r", false},
    request_info{7, A, "PACMS_\r", false}, request_info{8, A, "PACFS_\r", false},
    request_info{9, B, "ET_\r", false},    request_info{10, B, "PACOS_\r", false},
    request_info{11, B, "PACMS_\r", false}, request_info{12, B, "PACFS_\r", false},
    request_info{21, A, "SEL_\r", true},   request_info{22, B, "SEL_\r", true},
    request_info{31, S, "ASR_\r", false},  request_info{32, S, "BR_\r", false},
    request_info{33, S, "PS_\r", false},   request_info{34, S, "LM_\r", false},
    request_info{35, A, "AS_\r", false},   request_info{36, A, "BR_\r", false},
    request_info{37, A, "PS_\r", false},   request_info{38, A, "LM_\r", false},
    request_info{39, A, "RFJ_\r", false},  request_info{40, A, "LFE_\r", false},
    request_info{41, B, "AS_\r", false},   request_info{42, B, "BR_\r", false},
    request_info{43, B, "PS_\r", false},   request_info{44, B, "LM_\r", false},
    request_info{45, B, "RFJ_\r", false},  request_info{46, B, "LFE_\r", false},
    request_info{50, A, "PGM_\r", false},  request_info{51, B, "PGM_\r", false},
    request_info{60, A, "XFE_\r", false},  request_info{61, B, "XFE_\r", false},
    request_info{70, A, "LPE_\r", false},  request_info{71, B, "LPE_\r", false},
    request_info{80, A, "RSW_\r", false},  request_info{81, B, "RSW_\r", false},
};

}  // namespace

// Scans the table and returns a copy of the row: 21 gives unit A, "SEL_\r" and the long answer
// time. Numbers in the gaps, such as 13 to 20, give nullopt.
std::optional<request_info> find_request(int request_type) {
  for (const request_info& r : requests) {
    if (r.request_type == request_type) return r;
  }
  return std::nullopt;
}

void send_request(shell::monitor& m, int request_type) {
  const std::optional<request_info> request = find_request(request_type);
  // An unknown number ends here, before request_type or the frame is touched, so the previous
  // request stays on record.
  if (!request) return;
  m.polls.request_type = request_type;
  begin_frame(m, request->unit);
  // The command is appended to what begin_frame leaves in command_frame, so it has to come after
  // that call.
  m.link.command_frame += request->command;
  // Assigned for short queries too; otherwise the long wait of an earlier ET_ or SEL_ would carry
  // over to them.
  m.link.long_timeout = request->long_timeout;
  send_frame(m);
}

}  // namespace tarvok::link
