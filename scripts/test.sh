#!/usr/bin/env bash
# Sets up, builds, and runs every test: unit and simulation tests, the same
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, the
# end-to-end runs, and the Debian package's build and contents (its install,
# upgrade and purge need a machine of their own: tests/package/package_check.sh).
#
# After the plain build everything else runs side by side: the end-to-end
# checks mostly wait on the clock, so the sanitizer and fuzz builds use the
# cores meanwhile. Those run at a lower priority, so that the programs under
# the end-to-end checks keep their timing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/side_by_side.sh
source tests/e2e/run_checks.sh

echo "== include order of the source folders"
python3 scripts/include_order.py

echo "== build"
bash scripts/build.sh build

sanitizer_tests() {
  nice -n 10 bash scripts/build.sh build-asan -DTARVOK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug &&
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      nice -n 10 ctest --test-dir build-asan --output-on-failure --parallel 2
}
fuzz_runs() {
  FUZZ_RUNS=20000 nice -n 10 bash scripts/fuzz.sh 0 build-fuzz
}

echo "== tests side by side: unit and simulation, the same under ASan and UBSan, fuzz targets, end-to-end"
side_by_side "unit and simulation tests" ctest --test-dir build --output-on-failure --parallel 2
side_by_side "unit and simulation tests under ASan and UBSan" sanitizer_tests
side_by_side "fuzz targets, a fixed series of inputs each" fuzz_runs
side_by_side "Debian package: build, lintian, contents" nice -n 10 bash tests/package/package_check.sh
queue_end_to_end_checks build
side_by_side_wait "tests"
