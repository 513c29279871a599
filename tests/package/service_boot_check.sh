#!/usr/bin/env bash
# The package's units under a real systemd: a fresh Debian 12 booted with systemd-nspawn, the
# package installed, and the simulator on a pseudo-terminal as the installation. tarvok.service
# starts (systemctl start returns once the first poll cycle has run), lives past its watchdog
# under every hardening setting, records a fault, is rotated by logrotate without stopping, and
# stops cleanly; tarvok-tmux.service shows the status screen, comes back after F7, and fails with
# tarvok's reason in the journal on a mistyped port, as does tarvok.service.
#   bash tests/package/service_boot_check.sh [DEB]     as root (default: build/tarvok_*.deb)
# It downloads a minimal Debian 12 from the package archive once (kept in build/boot-base).
set -uo pipefail
cd "$(dirname "$0")/../.."
[ "$(id -u)" -eq 0 ] || { echo "service_boot_check: needs root (debootstrap, systemd-nspawn)"; exit 2; }
deb=${1:-$(ls build/tarvok_*_amd64.deb 2>/dev/null | head -n 1)}
[ -s "$deb" ] || { echo "service_boot_check: no package; run bash scripts/package.sh first"; exit 2; }
bash scripts/setup.sh --service-boot

base=build/boot-base
if [ ! -x "$base/usr/bin/apt-get" ]; then
  mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
  [ -n "$mirror" ] || mirror=$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >build/boot-base.log 2>&1 ||
    { tail -5 build/boot-base.log; rm -rf "$base"; exit 1; }
fi
ROOT=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-boot.XXXXXX")
trap 'rm -rf "$ROOT"' EXIT
cp -a "$base/." "$ROOT/"
cp "$deb" "$ROOT/root/tarvok.deb"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null
# No machined on a machine without systemd: neither register nor move into a scope of its own.
nspawn() { systemd-nspawn -q --register=no --keep-unit -D "$ROOT" "$@"; }
nspawn --pipe /bin/bash -c 'DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq systemd-sysv logrotate /root/tarvok.deb' \
  >"$ROOT/install.log" 2>&1 || { tail -20 "$ROOT/install.log"; echo "FAIL - the package installs"; exit 1; }

cat >"$ROOT/root/checks.sh" <<'CHECKS'
#!/bin/bash
# Runs at boot, as a service of the booted system; its lines go to /root/result.log.
exec >/root/result.log 2>&1
check() { local what=$1; shift; if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; fi; }
show() { systemctl show "$1" -p "$2" --value; }
shows() { [ "$(show "$1" "$2")" = "$3" ]; }  # unit property value
journal_has() { journalctl -u "$1" --no-pager | grep -qF -- "$2"; }
tmx() { runuser -u tarvok -- tmux -S /run/tarvok/tmux.sock "$@"; }
pane_shows() { tmx capture-pane -p -t tarvok 2>/dev/null | grep -qF -- "$1"; }
wait_for() { local n=$(($1 * 5)); shift; until "$@"; do n=$((n - 1)); [ $n -le 0 ] && return 1; sleep 0.2; done; }

mkfifo /root/sim-control
exec 7<>/root/sim-control
runuser -u tarvok -- tarvok-sim --pty </root/sim-control >/root/sim.out 2>/dev/null &
wait_for 5 test -s /root/sim.out
PTY=$(head -n 1 /root/sim.out)
printf 'TARVOK_PORT=%s\nTARVOK_OPTIONS="--trace /var/log/tarvok/tarvok.trace"\n' "$PTY" >/etc/default/tarvok
printf 'redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n' \
  >/var/lib/tarvok/tarvok.ini
chown tarvok:tarvok /var/lib/tarvok/tarvok.ini
http=true
if ! tarvok --help | grep -q -- --http; then
  http=false
  # This build has no --http yet: the units without it.
  for unit in tarvok tarvok-tmux; do
    mkdir -p "/etc/systemd/system/$unit.service.d"
    { echo '[Service]'; echo 'ExecStart='; sed -n 's/^ExecStart=//p' "/lib/systemd/system/$unit.service" |
      sed 's/^/ExecStart=/; s/ --http 127.0.0.1:9187//'; } >"/etc/systemd/system/$unit.service.d/no-http.conf"
  done
  systemctl daemon-reload
  echo "# this tarvok has no --http: the units run without it"
fi

began=$SECONDS
check "systemctl start tarvok succeeds" systemctl start tarvok
check "and returns only once the first poll cycle has run ($((SECONDS - began)) s)" test $((SECONDS - began)) -ge 10
check "tarvok.service runs" test "$(show tarvok SubState)" = running
exposure=$(systemd-analyze security tarvok | sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
check "systemd-analyze security rates it at most 2.0 (${exposure:-none})" awk -v e="${exposure:-99}" 'BEGIN { exit !(e <= 2.0) }'
check "the journal says the switch unit answers" journal_has tarvok "switch unit answers"
if $http; then
  metrics() { exec 3<>/dev/tcp/127.0.0.1/9187 && printf 'GET /metrics HTTP/1.0\r\n\r\n' >&3 && cat <&3; }
  check "it serves its metrics at 127.0.0.1:9187" bash -c "$(declare -f metrics); metrics | grep -q '^tarvok_up'"
fi
echo "fault A HPA on" >&7
sleep 40
check "past its 30-second watchdog it still runs, never restarted" \
  test "$(show tarvok SubState) $(show tarvok NRestarts)" = "running 0"
check "the fault is in /var/lib/tarvok/tarvok.flt" grep -qF 'HPA:  High Power Amplifier fault' /var/lib/tarvok/tarvok.flt
check "and in the journal" journal_has tarvok "fault: Unit A: HPA"
check "the trace is written in /var/log/tarvok" test -s /var/log/tarvok/tarvok.trace
logrotate -f /etc/logrotate.d/tarvok
sleep 5
check "logrotate moves the trace aside" test -s /var/log/tarvok/tarvok.trace.1
check "and tarvok goes on polling after its SIGHUP" test "$(show tarvok SubState)" = running
check "into a new trace" test -s /var/log/tarvok/tarvok.trace
systemctl stop tarvok
check "systemctl stop ends it cleanly" test "$(show tarvok Result) $(show tarvok ExecMainStatus)" = "success 0"

systemctl start tarvok-tmux
check "tarvok-tmux shows the status screen by itself" wait_for 40 pane_shows "STATUS SCREEN"
tmx send-keys -t tarvok F7
check "after F7 it is started again" wait_for 30 shows tarvok-tmux NRestarts 1
check "and shows the status screen again" wait_for 40 pane_shows "STATUS SCREEN"
check "the journal says how tarvok ended" journal_has tarvok-tmux "tarvok ended with exit code 0"
systemctl stop tarvok-tmux
check "systemctl stop ends it cleanly" test "$(show tarvok-tmux Result) $(show tarvok-tmux ActiveState)" = "success inactive"

sed -i 's#^TARVOK_PORT=.*#TARVOK_PORT=/dev/ttyUSB9#' /etc/default/tarvok
check "with a mistyped port systemctl start tarvok fails" bash -c '! systemctl start tarvok 2>/dev/null'
check "with the reason in the journal" journal_has tarvok "/dev/ttyUSB9: No such file or directory"
systemctl stop tarvok
systemctl reset-failed tarvok 2>/dev/null
systemctl start tarvok-tmux
check "tarvok-tmux with a mistyped port ends failed after its tries" wait_for 90 shows tarvok-tmux ActiveState failed
check "with tarvok's exit code and reason in the journal" \
  bash -c 'journalctl -u tarvok-tmux --no-pager | grep -q "tarvok ended with exit code 1" &&
    journalctl -u tarvok-tmux --no-pager | grep -qF "/dev/ttyUSB9: No such file or directory"'
echo "checks done"
CHECKS
chmod +x "$ROOT/root/checks.sh"
cat >"$ROOT/etc/systemd/system/tarvok-checks.service" <<'UNIT'
[Unit]
After=multi-user.target
[Service]
Type=oneshot
ExecStart=/root/checks.sh
ExecStopPost=/bin/systemctl poweroff
[Install]
WantedBy=multi-user.target
UNIT
ln -s /etc/systemd/system/tarvok-checks.service "$ROOT/etc/systemd/system/multi-user.target.wants/"
timeout 600 systemd-nspawn -q --register=no --keep-unit -D "$ROOT" -b >"$ROOT/boot.log" 2>&1 </dev/null
cat "$ROOT/root/result.log" 2>/dev/null || { tail -20 "$ROOT/boot.log"; echo "FAIL - the checks ran at boot"; exit 1; }
grep -q '^checks done' "$ROOT/root/result.log" || { echo "FAIL - the checks ran to their end"; exit 1; }
passed=$(grep -c '^ok ' "$ROOT/root/result.log")
failed=$(grep -c '^FAIL ' "$ROOT/root/result.log")
echo "service boot check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
