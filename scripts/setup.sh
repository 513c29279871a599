#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test tarvok.
set -euo pipefail

# prometheus: its promtool checks the metrics file in the tests; ser2net: the terminal server
# the end-to-end checks put in front of the simulator.
packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev python3 tmux ncurses-term clang libclang-rt-14-dev prometheus ser2net)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
