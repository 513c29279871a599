#!/usr/bin/env bash
# Sets up, builds the two programs, and runs tarvok on a simulated installation.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --demo
cmake -S . -B build -G Ninja >/dev/null
echo "Building tarvok and tarvok-sim ..."
cmake --build build --target tarvok tarvok-sim >/dev/null
exec ./build/tarvok --demo
