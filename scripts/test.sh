#!/usr/bin/env bash
# Sets up, builds, and runs every test: unit and simulation tests, the same
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, and
# the end-to-end runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== include order of the source folders"
python3 scripts/include_order.py

echo "== build"
bash scripts/build.sh build
echo "== unit and simulation tests"
ctest --test-dir build --output-on-failure

echo "== sanitizer build"
bash scripts/build.sh build-asan -DTARVOK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== unit and simulation tests under ASan and UBSan"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure

echo "== fuzz targets, a fixed series of inputs each"
FUZZ_RUNS=20000 bash scripts/fuzz.sh 0 build-fuzz

echo "== end-to-end"
status=0
for t in tests/e2e/*_check.*; do
  [ -e "$t" ] || continue
  echo "-- $t"
  case "$t" in
    *.py) python3 "$t" build || status=1 ;;
    *.sh) bash "$t" build || status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "end-to-end: all passed" || { echo "end-to-end: FAILED"; exit 1; }
