#!/usr/bin/env bash
# TARVOK-MIB passes smilint -l 4 (errors and the warnings of levels up to 4) with nothing to say,
# net-snmp's own parser reads it, and its numbers are the ones the subagent serves.
# Usage: bash tests/e2e/mib_check.sh BUILD_DIR
set -uo pipefail
REPO=$(cd "$(dirname "$0")/../.." && pwd)
MIB="$REPO/mib/TARVOK-MIB.txt"
FAILURES=0
check() { local what=$1; shift; if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; FAILURES=$((FAILURES + 1)); fi; }
command -v smilint >/dev/null || { echo "FAIL - smilint is installed (scripts/setup.sh installs smitools)"; exit 1; }

# Debian ships none of the IETF modules the MIB imports: tests/mib/base holds their parts it uses.
lint=$(SMIPATH="$REPO/tests/mib/base" smilint -l 4 "$MIB" 2>&1)
check "smilint -l 4 has nothing to say" test -z "$lint"
[ -n "$lint" ] && sed 's/^/  | /' <<<"$lint"
# net-snmp makes its state folder on a first run and says so on standard error: a folder of the
# check's own, and what it says kept apart from the numbers.
STATE=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-mib.XXXXXX")
trap 'rm -rf "$STATE"' EXIT
translate() {
  SNMP_PERSISTENT_DIR="$STATE/persist" SNMPCONFPATH="$STATE" \
    snmptranslate -M "$REPO/tests/mib/base:$REPO/mib" -m TARVOK-MIB -On "TARVOK-MIB::$1" 2>>"$STATE/errors"
}
check "net-snmp reads it: tarvokFieldNumber is .1.3.6.1.4.1.32473.1.1.3.1.7" \
  test "$(translate tarvokFieldNumber)" = .1.3.6.1.4.1.32473.1.1.3.1.7
check "tarvokNotificationSequence is .1.3.6.1.4.1.32473.1.1.8.1" \
  test "$(translate tarvokNotificationSequence)" = .1.3.6.1.4.1.32473.1.1.8.1
check "tarvokPathSwitched is .1.3.6.1.4.1.32473.1.0.4" test "$(translate tarvokPathSwitched)" = .1.3.6.1.4.1.32473.1.0.4
check "tarvokLastNotification is .1.3.6.1.4.1.32473.1.1.1.17" \
  test "$(translate tarvokLastNotification)" = .1.3.6.1.4.1.32473.1.1.1.17
grep -v '^Created directory: ' "$STATE/errors" | sed 's/^/  | /'
check "every object is read-only or less" eval '! grep -E "MAX-ACCESS +read-(write|create)" "$MIB" >/dev/null'
[ "$FAILURES" -eq 0 ] && { echo "all passed"; exit 0; }
echo "$FAILURES failed"
exit 1
