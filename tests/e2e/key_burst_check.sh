#!/usr/bin/env bash
# A hurried operator: an edit on the status screen ended with Enter, and Esc and F4 in the same
# burst, before the programming frame is answered. The burst waits for that answer; terminal
# mode then takes keys, F1 brings polling back and F7 ends the program with 0.
# Usage: bash tests/e2e/key_burst_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" key-burst

frames_total() { received_frames | wc -l; }
more_frames_than() { [ "$(frames_total)" -gt "$1" ]; }

start_sim
write_ini 1 10 0 0 0 0
start_on_sim || finish
check "the first cycle fills unit B's UCF" wait_until 15 cell_is 7 60 14250.000
# The answer comes well after the burst, so the burst is handled while the frame is out.
sim_command turnaround 400
# Unit B's UCF: unit B carries no path, so the first Enter sends it.
keys Tab Tab 1 4 1 0 0
check "the typed frequency stands in the field" wait_until 3 cell_is 7 60 14100.000
keys Enter Escape F4
check "the frame <12/UCF_14100.000 reaches the simulator" wait_until 5 frame_received "<12/UCF_14100.000"
check "F4 opens terminal mode once the answer is in" wait_until 5 shows "TERMINAL MODE"
sim_command turnaround 20
keys '<' 1 0 / B R _ Enter
check "terminal mode takes keys: the typed line goes out" wait_until 5 frame_received "<10/BR_"
check "and its answer is printed" wait_until 5 shows ">10/BR_9600"
keys F1
check "F1 goes back to the status screen" wait_until 5 shows "STATUS SCREEN"
seen=$(frames_total)
check "polling resumes within a cycle" wait_until 14 more_frames_than "$((seen + 5))"
keys F7
check "F7 exits with 0" exited_with 0 10

finish
