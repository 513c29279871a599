#!/usr/bin/env bash
# Sets up, builds the two programs, and runs tarvok on a simulated installation.
set -euo pipefail
cd "$(dirname "$0")/.."

# tarvok draws a page of 80 x 27 characters: a terminal too small is told before anything is
# installed or built.
columns=80 rows=27
if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "demo: tarvok needs a terminal of at least $columns x $rows characters on its standard input and output" >&2
  exit 1
fi
read -r has_rows has_columns < <(stty size)
if [ "$has_columns" -lt "$columns" ] || [ "$has_rows" -lt "$rows" ]; then
  echo "demo: tarvok needs a terminal of at least $columns x $rows characters, this one has $has_columns x $has_rows:" \
    "enlarge the window (in xterm: resize -s $rows $columns) and run it again" >&2
  exit 1
fi

bash scripts/setup.sh --demo
cmake -S . -B build -G Ninja >/dev/null
echo "Building tarvok and tarvok-sim ..."
cmake --build build --target tarvok tarvok-sim >/dev/null
exec ./build/tarvok --demo
