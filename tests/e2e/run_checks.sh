#!/usr/bin/env bash
# Runs every end-to-end check side by side, each with its own simulator, tmux server, scratch
# folder and ports; prints each check's output when it ends, then how many passed and failed.
#   bash tests/e2e/run_checks.sh [BUILD_DIR]
# Sourced (as the test command does), it only defines queue_end_to_end_checks.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

run_end_to_end_check() { # check build_dir
  case "$1" in
    *.py) python3 "$1" "$2" ;;
    *.sh) bash "$1" "$2" ;;
  esac
}

queue_end_to_end_checks() { # build_dir
  local check
  for check in "$E2E_DIR"/*_check.*; do
    side_by_side "end-to-end $(basename "$check")" run_end_to_end_check "$check" "$1"
  done
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  source "$E2E_DIR/../../scripts/side_by_side.sh"
  queue_end_to_end_checks "${1:-build}"
  side_by_side_wait "end-to-end"
fi
