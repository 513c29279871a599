#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ and runs each for N seconds
# (default 10), starting from the seeds in tests/fuzz/corpus/<target>/.
# Inputs found along the way go to build-fuzz/corpus/<target>/, a crashing
# input to build-fuzz/crashes/. Exits non-zero if any target crashed.
#   scripts/fuzz.sh [seconds] [build folder]
# With FUZZ_RUNS=N each target instead runs N inputs from a fixed seed, the
# same on every run: that is how the test command uses it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
dir=${2:-build-fuzz}

cmake -S tests/fuzz -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$dir"

# The file targets write a file per run: a memory file system keeps that cheap.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}" )/tarvok-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$dir/crashes"
failed=()
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  found="$dir/corpus/$target"
  mkdir -p "$found"
  if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS" -seed=1); else limit=(-max_total_time="$seconds"); fi
  options=("${limit[@]}" -timeout=5 -print_final_stats=1 -artifact_prefix="$dir/crashes/$target-")
  [ -f "tests/fuzz/$target.dict" ] && options+=(-dict="tests/fuzz/$target.dict")
  echo "== $target, ${limit[*]}"
  if ! TMPDIR=$scratch "$dir/$target" "${options[@]}" "$found" "$seeds" >"$dir/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$dir/$target.log"
  fi
  grep -E '^(stat::number_of_executed_units|Done)' "$dir/$target.log" || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $dir/crashes/)"
  exit 1
fi
echo "fuzz: no crashes"
