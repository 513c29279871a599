#!/usr/bin/env bash
# Builds the programs and tests into build/ (or the folder given as $1 with extra CMake options).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir"
