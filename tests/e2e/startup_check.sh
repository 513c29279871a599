#!/usr/bin/env bash
# A first start in an empty folder: the stored values are asked for, the file is missing, the
# setup dialog is answered and saved, and the port that is none ends the run with 1 and says so
# on the error stream once the terminal is back. Before all that: a terminal of 80 x 24 and an
# output into a pipe are told apart, each in one line, and a mistyped --port, or a tarvok.ini or
# tarvok.key that cannot be read, is reported before the start-up question.
# Usage: bash tests/e2e/startup_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" startup

# capture-pane drops trailing blanks, so the prompts stand here without the blank after "?".
prompt_row_is() { [ "$(screen_row "$1")" = "$2" ]; }

# Waits for the prompt at its row, types the answer (checking its echo) and presses Enter.
answer_prompt() { # row prompt answer
  wait_until 5 prompt_row_is "$1" "$2" || { fail "row $1 asks \"$2\"; it shows \"$(screen_row "$1")\""; return 1; }
  if [ -n "$3" ]; then
    keys -l -- "$3"
    wait_until 5 prompt_row_is "$1" "$2 $3" || { fail "row $1 echoes the answer \"$3\""; return 1; }
  fi
  keys Enter
}

ini_has() { # redundant_flag user_addr com_port user_br user_ps display_type
  local expected
  expected=$(printf 'redundant_flag = %s\nuser_addr = %s\ncom_port = %s\nuser_br = %s\nuser_ps = %s\ndisplay_type = %s' "$@")
  [ "$(cat "$APP/tarvok.ini" 2>/dev/null)" = "$expected" ] && [ "$(wc -l <"$APP/tarvok.ini")" = 6 ]
}

# The pane with wrapped lines joined: the error stream's line is longer than the pane is wide.
pane_shows_joined() { tmx capture-pane -p -J | grep -qF -- "$1"; }

port_error_shown() { [[ "$(screen_row 16)" =~ ^"Error opening port, status = -"[0-9]+$ ]]; }

# The dialog behind --port /dev/null: a device that exists, so the start gets past the check of
# the named port, but no serial port, so the open after the dialog fails. The port is named,
# so row 9 shows it instead of asking for COM1 to COM4, and tarvok.ini keeps its com_port.
PORT_ROW="Communication Port: /dev/null (named with --port)"
HINT="Ensure System is ON and connected to /dev/null. Hit <ENTER> to continue"

dialog_scenario() { # title question_answer address_prompt "expected ini values" answers for rows 7 8 10 11 13
  local title=$1 question_answer=$2 address_prompt=$3 expected=$4
  shift 4
  local rows=(7 8 10 11 13)
  local prompts=(
    "Monitor a (1) Redundant System or (2) Single MVX-7700:?"
    "$address_prompt"
    "Enter communication port Baud Rate (19200,9600,4800,2400,1200,600,300):?"
    "Enter communication port parity (EVEN,ODD,NONE):?"
    "              Display (LCD) Enter 2, else Return:?"
  )
  echo "# $title"
  run_in_pane "$BUILD/tarvok" --port /dev/null
  answer 10 "Use last values for program initialization (Yes or No):?" -l "$question_answer" || return
  keys Enter
  if [ ! -e "$APP/tarvok.ini" ]; then
    check "$title: \"y\" without tarvok.ini shows the not-found message at row 6" \
      wait_until 5 prompt_row_is 6 "ERROR --  file: tarvok.ini, not found!"
  fi

  local i
  for i in "${!rows[@]}"; do
    answer_prompt "${rows[$i]}" "${prompts[$i]}" "$1" || return
    shift
  done
  pass "$title: the dialog asks its questions at rows 7 to 13 and echoes the answers"
  check "$title: row 9 names the port instead of asking for COM1 to COM4" prompt_row_is 9 "$PORT_ROW"
  check "$title: row 12 holds the first half of the display question" \
    prompt_row_is 12 "If your computer is equiped with a Liquid Crystal"
  wait_until 5 prompt_row_is 14 "$HINT" || { fail "$title: row 14 says \"$HINT\""; return; }
  pass "$title: row 14 asks to ensure the system is connected to the named port"
  keys x

  check "$title: the port that is none is reported at row 16" wait_until 5 port_error_shown
  check "$title: the key that answered row 14 was not echoed" prompt_row_is 14 "$HINT"
  check "$title: tarvok exits with 1" exited_with 1 10
  check "$title: the terminal is restored" terminal_restored
  check "$title: the error stream names the port and the reason" \
    pane_shows_joined "<3>tarvok: cannot open serial port /dev/null: not a serial port (not a terminal device)"
  check "$title: in words, without the status number" eval '! tmx capture-pane -p -J | grep -qF "(status -"' 
  # shellcheck disable=SC2086 # the expected values are six words
  check "$title: tarvok.ini holds exactly the six values, com_port as it was" ini_has $expected
  check "$title: tarvok.flt was not created" test ! -e "$APP/tarvok.flt"
}

# --- a terminal tarvok cannot use: one line says why, then the old program's mode figures ------

SIZE_LINE="<3>tarvok needs a terminal of at least 80 x 27 characters, and this one is 80 x 24: enlarge the window (in xterm: resize -s 27 80)"
PIPE_LINE="<3>tarvok needs a terminal, and its standard output is not one (a pipe or a file): run it in a terminal window, without | or >"
DUMB_LINE="<3>tarvok needs a terminal that can move its cursor, and TERM=dumb cannot (its terminfo entry has no cup): run it in a terminal window, or set TERM to the window's type (e.g. TERM=xterm-256color)"

# The pane's lines from the top, wrapped lines joined, blank ones left out.
pane_begins_with() { [ "$(tmx capture-pane -p -J | grep -v '^$' | head -n "$#")" = "$(printf '%s\n' "$@")" ]; }
app_is_empty() { [ -z "$(ls -A "$APP")" ]; }

unusable_terminal_scenarios() {
  echo "# a terminal of 80 x 24"
  next_scenario
  PANE_ROWS=24 run_in_pane "$BUILD/tarvok"
  check "80 x 24: tarvok exits with 1" exited_with 1 10
  check "80 x 24: one line says what is needed, what the terminal has and how to get it; the mode figures follow" \
    pane_begins_with "$SIZE_LINE" "failed setvideomode command" "current video mode = 3" \
    "current video adapter = 1" "current video monitor = 2" "EXIT=1"
  check "80 x 24: the start-up question is not asked" shows_not "Use last values"
  check "80 x 24: nothing is written in the folder" app_is_empty

  echo "# standard output into a pipe"
  next_scenario
  run_in_pane bash -o pipefail -c '"$0" | tee ../piped.txt' "$BUILD/tarvok"
  check "pipe: tarvok exits with 1" exited_with 1 10
  check "pipe: the terminal reads that tarvok needs one" pane_shows_joined "$PIPE_LINE"
  check "pipe: not a word about the terminal's size" eval '! tmx capture-pane -p -J | grep -qF "80 x 27"'
  check "pipe: the mode figures go into the pipe" \
    eval '[ "$(head -n 1 "$WORK/piped.txt")" = "failed setvideomode command" ]'
  check "pipe: and end their last line" eval '[ "$(tail -n 1 "$WORK/piped.txt")" = "current video monitor = 0" ] &&
    [ "$(tail -c 1 "$WORK/piped.txt" | od -An -c | tr -d " ")" = "\\n" ]'

  echo "# TERM=dumb, a terminal that cannot move its cursor"
  next_scenario
  run_in_pane env TERM=dumb "$BUILD/tarvok"
  check "TERM=dumb: tarvok exits with 1" exited_with 1 10
  check "TERM=dumb: one line says why in words, the mode figures follow" \
    pane_begins_with "$DUMB_LINE" "failed setvideomode command" "current video mode = 3" \
    "current video adapter = 1" "current video monitor = 1" "EXIT=1"
  check "TERM=dumb: nothing is written in the folder" app_is_empty

  echo "# --demo in a terminal of 80 x 24"
  next_scenario
  PANE_ROWS=24 run_in_pane env XDG_DATA_HOME="$WORK/data" "$BUILD/tarvok" --demo
  check "--demo at 80 x 24: tarvok exits with 1" exited_with 1 10
  check "--demo at 80 x 24: the size line, the mode figures each on a line of their own" \
    pane_begins_with "$SIZE_LINE" "failed setvideomode command" "current video mode = 3" \
    "current video adapter = 1" "current video monitor = 2" "EXIT=1"
  check "--demo at 80 x 24: no demo folder, no tarvok.ini was made" test ! -e "$WORK/data/tarvok"
}

unusable_terminal_scenarios

# --- a mistyped --port: reported at once, before the start-up question ------------------------

port_refused_scenario() { # title port expected_line [command that runs tarvok...]
  local title=$1 port=$2 line=$3
  shift 3
  echo "# $title"
  run_in_pane "$@" "$BUILD/tarvok" --port "$port"
  check "$title: tarvok exits with 1" exited_with 1 10
  check "$title: the reason in words" pane_shows_joined "$line"
  check "$title: the start-up question is not asked" shows_not "Use last values"
  check "$title: nothing is written in the folder" app_is_empty
}

next_scenario
port_refused_scenario "--port mistyped" "$WORK/ttyUSB9" \
  "tarvok: cannot open serial port $WORK/ttyUSB9: No such file or directory"
next_scenario
port_refused_scenario "--port names a folder" "$WORK" "tarvok: cannot open serial port $WORK: Is a directory"
if [ "$(id -u)" = 0 ]; then
  # A port of the dialout group, as a user who is not in it.
  next_scenario
  mknod "$WORK/ttyS9" c 4 64 && chgrp dialout "$WORK/ttyS9" && chmod 660 "$WORK/ttyS9" && chmod 755 "$WORK"
  port_refused_scenario "--port that nobody may use" "$WORK/ttyS9" \
    "tarvok: cannot open serial port $WORK/ttyS9: Permission denied (the port belongs to the dialout group: sudo usermod -aG dialout \$USER, then log in again)" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups
  rm -f "$WORK/ttyS9"
else
  echo "skip - --port that nobody may use: making the device node needs root"
fi

# --- a kept file that is there but cannot be read: said before the question, the file kept ------

unreadable_file_scenario() { # name label
  local name=$1 label=$2
  echo "# $name without read permission, as nobody"
  next_scenario
  chmod 755 "$WORK"
  chown nobody "$APP" # so that a dialog could put a new file in its place
  write_ini 1 10 0 0 0 0
  printf '<Alt>0 -\t"none"\n' >"$APP/tarvok.key"
  chmod 000 "$APP/$name"
  cp -p "$APP/$name" "$WORK/$name.before"
  run_in_pane setpriv --reuid=nobody --regid=nogroup --clear-groups "$BUILD/tarvok"
  check "$name unreadable: tarvok exits with 1" exited_with 1 10
  check "$name unreadable: it says which file and why" pane_shows_joined "ERROR: Cannot open $label for read: Permission denied"
  check "$name unreadable: the start-up question is not asked" shows_not "Use last values"
  # Were the question there after all, "y" and the dialog's defaults would replace the file.
  local key
  for key in y Enter Enter Enter Enter Enter Enter Enter x; do
    keys "$key"
    sleep 0.2
  done
  check "$name unreadable: the file is kept as it was" eval 'cmp -s "$APP/$name" "$WORK/$name.before" &&
    [ "$(stat -c %a "$APP/$name")" = 0 ] && [ -z "$(ls -A "$APP" | grep -vx -e tarvok.ini -e tarvok.key)" ]'
}

if [ "$(id -u)" = 0 ]; then
  unreadable_file_scenario tarvok.ini TARVOK.INI
  unreadable_file_scenario tarvok.key TARVOK.KEY
else
  # shellcheck disable=SC2016
  echo 'skip - unreadable kept files: run as root, so that the check can run tarvok as nobody'
fi

next_scenario
dialog_scenario "first start, redundant system" y "Enter CPX-880 address (1 to 255):?" "1 10 0 0 0 0" \
  1 10 9600 EVEN ""
next_scenario
write_ini 1 10 2 0 0 0
dialog_scenario "answer n with a file on COM3, single transceiver" n "Enter MVX-7700 address (1 to 255):?" \
  "0 5 2 5 2 1" 2 5 300 NONE 2

finish
