# Sourced: runs commands side by side, each one's output in a file of its own, and prints each
# output as one block when its command ends, so that nothing is interleaved.
#
#   source scripts/side_by_side.sh
#   side_by_side NAME command...    starts the command in the background
#   side_by_side_wait [TITLE]       waits for all, prints the blocks and a summary line
#                                   ("TITLE: N passed, N failed" and the failed ones named);
#                                   returns non-zero if any failed

SIDE_BY_SIDE_LOGS=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-side-by-side.XXXXXX")
declare -A SIDE_BY_SIDE_NAME=() SIDE_BY_SIDE_START=()
SIDE_BY_SIDE_PASSED=0
SIDE_BY_SIDE_FAILED=()

# Each command runs in a process group of its own: an interrupted run ends all that it started.
side_by_side_stop() {
  local pid
  for pid in "${!SIDE_BY_SIDE_NAME[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null
  done
  wait
  rm -rf "$SIDE_BY_SIDE_LOGS"
}
trap side_by_side_stop EXIT
trap 'exit 130' INT TERM HUP

side_by_side() { # name command...
  local name=$1
  shift
  # Standard input from /dev/null: a command that would ask for a key fails instead of waiting.
  set -m
  "$@" </dev/null >"$SIDE_BY_SIDE_LOGS/${#SIDE_BY_SIDE_START[@]}.log" 2>&1 &
  set +m
  SIDE_BY_SIDE_NAME[$!]=$name
  SIDE_BY_SIDE_START[$!]="$SECONDS ${#SIDE_BY_SIDE_START[@]}"
}

side_by_side_report() { # pid exit_code
  local name=${SIDE_BY_SIDE_NAME[$1]} start number verdict=passed
  read -r start number <<<"${SIDE_BY_SIDE_START[$1]}"
  if [ "$2" -eq 0 ]; then
    SIDE_BY_SIDE_PASSED=$((SIDE_BY_SIDE_PASSED + 1))
  else
    verdict="FAILED (exit $2)"
    SIDE_BY_SIDE_FAILED+=("$name")
  fi
  echo "== $name"
  cat "$SIDE_BY_SIDE_LOGS/$number.log"
  echo "-- $name: $verdict after $((SECONDS - start)) s"
  unset "SIDE_BY_SIDE_NAME[$1]"
}

side_by_side_wait() { # [title]
  local pid code
  while [ ${#SIDE_BY_SIDE_NAME[@]} -gt 0 ]; do
    pid=""
    wait -n -p pid "${!SIDE_BY_SIDE_NAME[@]}" && code=0 || code=$?
    # An interrupted wait names no process; wait again.
    [ -n "$pid" ] && side_by_side_report "$pid" "$code"
  done
  echo "${1:-side by side}: $SIDE_BY_SIDE_PASSED passed, ${#SIDE_BY_SIDE_FAILED[@]} failed"
  [ ${#SIDE_BY_SIDE_FAILED[@]} -eq 0 ] && return 0
  printf 'failed: %s\n' "${SIDE_BY_SIDE_FAILED[@]}"
  return 1
}
