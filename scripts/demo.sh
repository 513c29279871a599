#!/usr/bin/env bash
# Sets up, builds, and runs tarvok on a simulated installation.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build >/dev/null
exec ./build/tarvok --demo
