#!/usr/bin/env bash
# The Debian package: built by scripts/package.sh, lintian without errors, and its contents:
# every file that cmake --install makes, the units, the conffiles, the user's and folder's
# rules, and programs that run and know the package's version.
#   bash tests/package/package_check.sh              the quick part (the test command runs it)
#   bash tests/package/package_check.sh --install    then, as root on a machine of its own, the
#       package installed, upgraded and purged for real (it changes the machine: run it in
#       /work/shared/tools/fresh-machine 'bash tests/package/package_check.sh --install')
set -uo pipefail
cd "$(dirname "$0")/../.."
REPO=$PWD
FAILURES=0
pass() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; FAILURES=$((FAILURES + 1)); }
CHECKS_RUN=0
finish() {
  echo "package check: $((CHECKS_RUN - FAILURES)) passed, $FAILURES failed"
  [ "$FAILURES" -eq 0 ]
  exit $?
}
check() { # description command...
  local what=$1
  shift
  CHECKS_RUN=$((CHECKS_RUN + 1))
  if "$@"; then pass "$what"; else fail "$what"; fi
}

install_part=false
case "${1:-}" in
  --install) install_part=true ;;
  "") ;;
  *) echo "usage: $0 [--install]" >&2; exit 2 ;;
esac

OUT=$(mktemp -d "${TMPDIR:-/tmp}/tarvok-package.XXXXXX")
trap 'rm -rf "$OUT"' EXIT

# --- the build ---------------------------------------------------------------------------------
if ! bash scripts/package.sh --out "$OUT" >"$OUT/package.log" 2>&1; then
  cat "$OUT/package.log"
  fail "scripts/package.sh builds the package"
  finish
fi
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
DEB="$OUT/tarvok_${version}_${arch}.deb"
check "scripts/package.sh makes tarvok_${version}_${arch}.deb" test -s "$DEB"
echo "lintian:"
sed 's/^/  | /' "$OUT/package/lintian.log"
check "lintian finds no error" bash -c "! grep -q '^E: ' '$OUT/package/lintian.log'"
cmake_version=$(sed -n 's/^project(tarvok VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check "debian/changelog's version ($version) is the program's (CMakeLists.txt: $cmake_version)" \
  test "${version%%[-+~]*}" = "$cmake_version"

# --- the contents ------------------------------------------------------------------------------
dpkg-deb -c "$DEB" | awk '{ print $6 }' | sed 's#^\./#/#' | grep -v '/$' | sort >"$OUT/contents"
in_package() { grep -qxF -- "$1" "$OUT/contents"; }
# What cmake --install makes, from the package's own build folder (a manual page compressed).
DESTDIR="$OUT/cmake-tree" cmake --install "$OUT/package/tarvok-$version/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" \
  >/dev/null
missing=()
while read -r file; do
  case "$file" in
    /usr/share/man/*) in_package "$file.gz" || missing+=("$file") ;;
    *) in_package "$file" || missing+=("$file") ;;
  esac
done < <(cd "$OUT/cmake-tree" && find . -type f -o -type l | sed 's#^\.##')
check "every file cmake --install makes is in the package${missing:+ (missing: ${missing[*]})}" test ${#missing[@]} -eq 0
for file in /usr/bin/tarvok /usr/bin/tarvok-sim /usr/share/man/man1/tarvok.1.gz /usr/share/man/man1/tarvok-sim.1.gz \
  /usr/share/doc/tarvok/examples/tarvok.ini /usr/share/doc/tarvok/copyright /usr/share/doc/tarvok/changelog.gz \
  /lib/systemd/system/tarvok.service /lib/systemd/system/tarvok-tmux.service /usr/libexec/tarvok/tarvok-tmux \
  /etc/default/tarvok /etc/logrotate.d/tarvok /usr/lib/sysusers.d/tarvok.conf /usr/lib/tmpfiles.d/tarvok.conf \
  "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvok/tarvok-snmp.so" \
  "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tarvok/tarvok-http.so"; do
  check "the package holds $file" in_package "$file"
done
dpkg-deb --ctrl-tarfile "$DEB" | tar -xOf - ./conffiles >"$OUT/conffiles"
check "/etc/default/tarvok and the logrotate snippet are conffiles" \
  diff <(printf '/etc/default/tarvok\n/etc/logrotate.d/tarvok\n') <(sort "$OUT/conffiles")
check "the package's units are the ones in contrib/" \
  bash -c "dpkg-deb --fsys-tarfile '$DEB' | tar -xOf - ./lib/systemd/system/tarvok.service | cmp -s - contrib/tarvok.service"
dpkg-deb -x "$DEB" "$OUT/root"
check "the packaged tarvok runs and names its version" \
  test "$("$OUT/root/usr/bin/tarvok" --version)" = "tarvok $cmake_version"
check "the packaged tarvok-sim runs" "$OUT/root/usr/bin/tarvok-sim" --version
# tarvok --demo starts the tarvok-sim that lies beside it.
check "tarvok and tarvok-sim lie side by side" test "$(dirname "$(grep -x '/usr/bin/tarvok' "$OUT/contents")")" = \
  "$(dirname "$(grep -x '/usr/bin/tarvok-sim' "$OUT/contents")")"
check "the service's user is in the serial ports' group" grep -qx 'm tarvok dialout' "$OUT/root/usr/lib/sysusers.d/tarvok.conf"
check "its folder is made for it" grep -q '^d /var/lib/tarvok 0750 tarvok tarvok' "$OUT/root/usr/lib/tmpfiles.d/tarvok.conf"

$install_part || finish

# --- installed, upgraded, purged ---------------------------------------------------------------
[ "$(id -u)" -eq 0 ] || { fail "--install runs as root"; finish; }
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=600 -y -q "$@" >>"$OUT/apt.log" 2>&1 || { tail -20 "$OUT/apt.log"; return 1; }; }
check "a second build as $version+upgrade1" bash scripts/package.sh --version "$version+upgrade1" --out "$OUT/upgrade" \
  >"$OUT/upgrade.log" 2>&1
UPGRADE="$OUT/upgrade/tarvok_${version}+upgrade1_${arch}.deb"

# What is on the machine before, with the package's dependencies in place: a purge must come
# back to it. Folders of the package manager, caches, logs and the project itself are left out.
snapshot() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /root \
    -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log -o -path "$REPO" \
    -o -path "$OUT" \) -prune -o -print | sort
}
check "the package's dependencies install" apt_get satisfy "$(dpkg-deb -f "$DEB" Depends), $(dpkg-deb -f "$DEB" Recommends)"
snapshot >"$OUT/before"

check "apt-get install ./tarvok_${version}_${arch}.deb" apt_get install "$DEB"
dpkg -L tarvok | sort >"$OUT/installed"
check "dpkg lists the programs" grep -qx /usr/bin/tarvok "$OUT/installed"
check "tarvok runs" test "$(tarvok --version)" = "tarvok $cmake_version"
check "the user tarvok exists" id tarvok
check "in group dialout" bash -c "id -nG tarvok | tr ' ' '\n' | grep -qx dialout"
check "its folder /var/lib/tarvok is its own, 750" test "$(stat -c '%U:%G %a' /var/lib/tarvok)" = "tarvok:tarvok 750"
check "the tarvok user can run the program" runuser -u tarvok -- tarvok --version
# The SNMP and HTTP faces are modules the program loads from the package's folder for --snmp
# and --http: with no snmpd it says so and goes on (waiting for a terminal server that is not
# there), and the start line names the HTTP face. As the service's user, in a folder of its own
# that goes again.
run_dir=$(mktemp -d)
printf 'redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n' \
  >"$run_dir/tarvok.ini"
chown -R tarvok:tarvok "$run_dir"
(cd "$run_dir" && timeout 5 runuser -u tarvok -- tarvok --headless --port tcp:127.0.0.1:9 \
  --snmp "$run_dir/none.sock" --http 127.0.0.1:0 </dev/null >/dev/null 2>"$OUT/snmp-run.err")
check "the installed tarvok loads its SNMP face (--snmp)" grep -qF "SNMP: no AgentX master" "$OUT/snmp-run.err"
check "and its HTTP face (--http)" grep -qE "; serving headless, http 127\.0\.0\.1:[0-9]+$" "$OUT/snmp-run.err"
sed 's/^/  | /' "$OUT/snmp-run.err" | head -n 5
rm -rf "$run_dir"
for unit in tarvok.service tarvok-tmux.service; do
  check "$unit is not enabled on installation" test "$(systemctl is-enabled "$unit" 2>/dev/null)" = disabled
done
check "systemd-analyze verify accepts both installed units (their manual page found)" \
  systemd-analyze verify /lib/systemd/system/tarvok.service /lib/systemd/system/tarvok-tmux.service
exposure=$(systemd-analyze security --offline=yes /lib/systemd/system/tarvok.service 2>/dev/null |
  sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
check "the installed tarvok.service's exposure is at most 2.0 (${exposure:-none})" \
  awk -v e="${exposure:-99}" 'BEGIN { exit !(e <= 2.0) }'

# The site's settings and the service's files, as a running installation has them.
sed -i 's#^TARVOK_PORT=.*#TARVOK_PORT=/dev/ttyUSB0#' /etc/default/tarvok
printf 'redundant_flag = 1\nuser_addr = 10\ncom_port = 0\nuser_br = 0\nuser_ps = 0\ndisplay_type = 0\n' \
  >/var/lib/tarvok/tarvok.ini
printf '01/03/26\t12:00:00\tUnit A\tHPA:  High Power Amplifier fault\n' >/var/lib/tarvok/tarvok.flt
chown tarvok:tarvok /var/lib/tarvok/tarvok.ini /var/lib/tarvok/tarvok.flt
cp /var/lib/tarvok/tarvok.flt "$OUT/history"

check "apt-get install of $version+upgrade1 over it" apt_get install "$UPGRADE"
check "the upgrade is installed" test "$(dpkg-query -W -f='${Version}' tarvok)" = "$version+upgrade1"
check "the site's /etc/default/tarvok is kept" grep -qx 'TARVOK_PORT=/dev/ttyUSB0' /etc/default/tarvok
check "the history is kept" cmp -s "$OUT/history" /var/lib/tarvok/tarvok.flt
check "systemd-analyze verify accepts the upgraded units" \
  systemd-analyze verify /lib/systemd/system/tarvok.service /lib/systemd/system/tarvok-tmux.service

check "apt-get purge tarvok" apt_get purge tarvok
left=()
# Folders are shared with other packages (/lib is even a link to one).
while read -r path; do
  if [ ! -d "$path" ] && { [ -e "$path" ] || [ -L "$path" ]; }; then left+=("$path"); fi
done <"$OUT/installed"
check "none of the package's files is left${left:+ (left: ${left[*]})}" test ${#left[@]} -eq 0
check "the state folder with its history is kept" cmp -s "$OUT/history" /var/lib/tarvok/tarvok.flt
check "no unit state is left" test -z "$(find /etc/systemd /var/lib/systemd -name '*tarvok*' 2>/dev/null)"
check "no log folder is left" test ! -e /var/log/tarvok
snapshot >"$OUT/after"
# New since before: the kept folder, and the backups systemd-sysusers makes of the user files
# it changed (the user itself stays, as Debian leaves system users).
comm -13 "$OUT/before" "$OUT/after" | grep -v -x -e '/var/lib/tarvok' -e '/var/lib/tarvok/tarvok.flt' \
  -e '/var/lib/tarvok/tarvok.ini' -e '/etc/passwd-' -e '/etc/group-' -e '/etc/shadow-' -e '/etc/gshadow-' \
  >"$OUT/new"
check "nothing else is left on the machine" test ! -s "$OUT/new"
sed 's/^/  left: /' "$OUT/new"
comm -23 "$OUT/before" "$OUT/after" >"$OUT/gone"
check "and nothing that was there before is gone" test ! -s "$OUT/gone"
sed 's/^/  gone: /' "$OUT/gone"

# Without a history the folder goes too.
rm /var/lib/tarvok/tarvok.flt
check "installed again" apt_get install "$DEB"
check "its folder is taken over, tarvok.ini and all" test -f /var/lib/tarvok/tarvok.ini
check "and purged again" apt_get purge tarvok
check "a folder without a history goes with the package" test ! -e /var/lib/tarvok
finish
