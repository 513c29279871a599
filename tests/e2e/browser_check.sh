#!/usr/bin/env bash
# The status page in a real browser (Debian's chromium, driven by playwright-core from npm)
# beside tarvok's own screen in tmux, on a simulated redundant installation: the same values as
# the terminal, a fault within 2 s of the terminal showing it, a silenced unit dimmed, the fault in
# /faults, the page on a phone and on a wall, no error in the console. The screenshots stay in
# BUILD_DIR/e2e-artefacts.
# Usage: bash tests/e2e/browser_check.sh BUILD_DIR
source "$(dirname "$0")/tmux_harness.sh" "${1:-build}" browser

BROWSER_DIR=$(cd "$(dirname "$0")/browser" && pwd)
HTTP_PORT=$(free_port)

chromium_path=$(command -v chromium) || { fail "chromium is installed (scripts/setup.sh installs it)"; finish; }
command -v npm >/dev/null || { fail "npm is installed (scripts/setup.sh installs it)"; finish; }
# playwright-core only: the browser is Debian's, nothing is downloaded. Installed in the
# scratch folder, beside a copy of the script, so that the work tree stays as it is.
mkdir "$WORK/browser"
cp "$BROWSER_DIR/package.json" "$BROWSER_DIR/package-lock.json" "$BROWSER_DIR/status_page.mjs" "$WORK/browser/"
(cd "$WORK/browser" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) \
  >"$WORK/npm.log" 2>&1 || { fail "npm ci installs playwright-core"; cat "$WORK/npm.log"; finish; }

start_sim
write_ini 1 10 0 0 0 0
run_in_pane "$BUILD/tarvok" --port "$PTY" --http "127.0.0.1:$HTTP_PORT"
answer 10 "Use last values" Enter || finish
answer 10 "Strike any key" Space || finish
check "the status screen appears" wait_until 10 shows "STATUS SCREEN"
check "the terminal has read unit B's values" wait_until 16 shows "DCM = OK   "

mkdir "$WORK/profile"
BASE="http://127.0.0.1:$HTTP_PORT" TMUX_SOCKET="$WORK/tmux.sock" SIM_CONTROL="$WORK/sim-control" \
  CHROMIUM="$chromium_path" PROFILE="$WORK/profile" ARTEFACTS="$BUILD/e2e-artefacts" \
  timeout 120 node "$WORK/browser/status_page.mjs"
failed=$?
FAILURES=$((FAILURES + failed))
[ "$failed" -ne 0 ] && show_screen

keys F7
check "F7 ends tarvok with 0" exited_with 0 10
finish
