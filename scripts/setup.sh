#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test tarvok.
#   scripts/setup.sh          everything the test command needs
#   scripts/setup.sh --demo   only what building the two programs needs
#   scripts/setup.sh --package what building the Debian package needs (scripts/package.sh)
#   scripts/setup.sh --service-boot  what booting it under systemd needs (tests/package/service_boot_check.sh)
set -euo pipefail

build=(g++ cmake ninja-build pkg-config libncurses-dev ncurses-term libsystemd-dev libsnmp-dev nettle-dev
  libmicrohttpd-dev nlohmann-json3-dev libgtest-dev libgmock-dev)
# prometheus: its promtool checks the metrics file in the tests; ser2net: the terminal server
# the end-to-end checks put in front of the simulator; systemd: systemd-analyze checks the service
# units; socat: a port named through a link; snmpd, snmp, snmptrapd: the master agent, the manager's
# tools and the trap receiver the SNMP face is checked against; smitools: smilint checks the MIB;
# chromium and nodejs: the web page's check in a real browser, driven by playwright-core from npm
# (its own browser download is left off).
# The package's own build dependencies (debian/control) and the tools that build and check it;
# man-db lets systemd-analyze verify find the units' manual pages.
package=(g++ cmake ninja-build pkg-config libncurses-dev libsystemd-dev libsnmp-dev nettle-dev libmicrohttpd-dev
  nlohmann-json3-dev
  debhelper dpkg-dev lintian man-db)
boot=(debootstrap systemd-container)
tests=(libbenchmark-dev python3 tmux clang libclang-rt-14-dev prometheus ser2net systemd socat
  snmpd snmp snmptrapd smitools chromium nodejs)
case "${1:-}" in
  --demo) packages=("${build[@]}") ;;
  --package) packages=("${package[@]}") ;;
  --service-boot) packages=("${boot[@]}") ;;
  "") packages=("${build[@]}" "${package[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [--demo | --package | --service-boot]" >&2; exit 2 ;;
esac

# The lists share some packages: each is looked at once.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian's npm is a package of its own; a Node.js that brings its own npm needs none.
if [ -z "${1:-}" ] && ! command -v npm >/dev/null; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
