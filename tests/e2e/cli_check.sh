#!/usr/bin/env bash
# The command line as a new user meets it: help, version, a wrong argument, a mistyped port, the
# files --trace and --metrics may not name, and a start without a terminal.  Usage: bash tests/e2e/cli_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" cli

# Runs tarvok in app/ with stdin from /dev/null; leaves out.txt, err.txt and the exit code in rc.txt.
run() {
  (cd "$APP" && timeout 10 "$BUILD/tarvok" "$@" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt")
  echo $? >"$WORK/rc.txt"
}
rc_is() { [ "$(cat "$WORK/rc.txt")" = "$1" ]; }
out_has() { grep -qF -- "$1" "$WORK/out.txt"; }
lines_of() { wc -l <"$WORK/$1"; }
app_is_empty() { [ -z "$(ls -A "$APP")" ]; }

run --help
check "--help exits with 0" rc_is 0
check "--help names --port" out_has "--port"

run -h
check "-h exits with 0 and prints the same help" eval 'rc_is 0 && cmp -s "$WORK/out.txt" <("$BUILD/tarvok" --help)'

run --port /dev/tty
check "--port /dev/tty exits with 2" rc_is 2
check "--port /dev/tty is refused as the program's own terminal" \
  eval 'grep -qF "is the terminal tarvok itself runs on" "$WORK/err.txt" && [ "$(lines_of err.txt)" = 1 ]'

run --port=/dev/null
check "--port=PATH is taken: without a terminal it fails at the video mode, as without options" \
  eval 'rc_is 1 && [ "$(head -n 1 "$WORK/out.txt")" = "failed setvideomode command" ]'

run --port=/dev/does-not-exist
check "a mistyped --port is reported first, in one line of words, with exit code 1" \
  eval 'rc_is 1 && [ "$(cat "$WORK/err.txt")" = "<3>tarvok: cannot open serial port /dev/does-not-exist: No such file or directory" ] && [ ! -s "$WORK/out.txt" ]'

# --trace and --metrics never write into the files tarvok keeps, by whatever name, link or hard
# link; --trace does not follow a symbolic link planted under its name.
kept_file_refused() { # option name: the refusal on one line, exit code 2, the kept file as it was
  rc_is 2 && [ "$(cat "$WORK/err.txt")" = "<3>tarvok: $1 would write into $2; name another file" ] &&
    [ "$(cat "$APP/$2")" = "kept $2" ]
}
mkdir -p "$WORK/elsewhere"
for kept in tarvok.flt tarvok.ini tarvok.key tarvok.audit tarvok.tokens; do
  echo "kept $kept" >"$APP/$kept"
  ln -sf "$APP/$kept" "$WORK/elsewhere/soft-$kept.log"
  ln -f "$APP/$kept" "$WORK/elsewhere/hard-$kept.log"
  for name in "$kept" "./$kept" "$APP/$kept" "../app/$kept" "$WORK/elsewhere/soft-$kept.log" "$WORK/elsewhere/hard-$kept.log"; do
    for option in --trace --metrics; do
      run "$option" "$name"
      check "$option $name is refused as $kept" kept_file_refused "$option" "$kept"
    done
  done
done
rm -f "$APP"/tarvok.*
echo "not the trace's" >"$WORK/elsewhere/victim"
ln -s "$WORK/elsewhere/victim" "$APP/planted.log"
run --trace planted.log
check "--trace through a planted symbolic link is refused, with exit code 1" \
  eval 'rc_is 1 && [ "$(cat "$WORK/err.txt")" = "<3>tarvok: cannot open the trace file planted.log: it is a symbolic link; name the file itself" ]'
check "the file behind the link is untouched" eval '[ "$(cat "$WORK/elsewhere/victim")" = "not the trace'"'"'s" ]'
rm -f "$APP/planted.log"

run --version
check "--version exits with 0" rc_is 0
check "--version prints the program's name" out_has "tarvok"

for bad in --bogus extra --port; do
  run $bad
  check "'$bad' exits with 2" rc_is 2
  check "'$bad' gives one line on stderr naming --help" \
    eval '[ "$(lines_of err.txt)" = 1 ] && grep -qF -- "--help" "$WORK/err.txt" && [ ! -s "$WORK/out.txt" ]'
  check "'$bad': an error, by its priority prefix" grep -q '^<3>tarvok: ' "$WORK/err.txt"
done

# cmake --install puts both programs and the manual page under the prefix, and the page
# describes every option the program's own help names.
installed() {
  cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null &&
    [ -x "$WORK/prefix/bin/tarvok" ] && [ -x "$WORK/prefix/bin/tarvok-sim" ] &&
    [ -f "$WORK/prefix/share/man/man1/tarvok.1" ] && "$WORK/prefix/bin/tarvok" --version | grep -q tarvok
}
check "cmake --install installs tarvok, tarvok-sim and man1/tarvok.1" installed
page_names_every_option() {
  local option
  for option in $("$BUILD/tarvok" --help | grep -oE -- '(^| )--?[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$WORK/prefix/share/man/man1/tarvok.1" || { echo "  the page lacks $option"; return 1; }
  done
}
check "the manual page names every option of --help" page_names_every_option

run
check "without a terminal tarvok exits with 1" rc_is 1
check "without a terminal the first line is the video-mode failure" \
  eval '[ "$(head -n 1 "$WORK/out.txt")" = "failed setvideomode command" ]'
check "the failure reports the current video mode" out_has "current video mode = "
check "and ends its last line, so that nothing follows on it" eval '[ "$(tail -c 1 "$WORK/out.txt" | od -An -c | tr -d " ")" = "\\n" ]'
check "the error stream's line is an error, by its priority prefix" eval '[ "$(grep -c "^<3>tarvok needs a terminal" "$WORK/err.txt")" = 1 ]' 
check "the error stream says that tarvok needs a terminal, not a larger one" \
  eval 'grep -qF "tarvok needs a terminal, and its standard input and output are not one" "$WORK/err.txt" && ! grep -qF "80 x 27" "$WORK/err.txt"'
check "the failure touches no file in the current folder" app_is_empty

finish
