#!/usr/bin/env bash
# Builds everything in each build type (Debug, RelWithDebInfo, Release, MinSizeRel), each with
# and without the sanitizers, so that none of them stops on a warning: one line for each build,
# the end of the compiler's output for a failed one, and a count at the end. Exits non-zero if
# any failed. One build after the other: each one already uses every core.
#   scripts/build_matrix.sh
# The test command's two builds (RelWithDebInfo, and Debug with the sanitizers) go to its own
# folders, build/ and build-asan/, so that it finds them built; the others to build-matrix/.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1

folder_of() { # type sanitize
  case "$1-$2" in
    RelWithDebInfo-OFF) echo build ;;
    Debug-ON) echo build-asan ;;
    *) echo "build-matrix/$1$([ "$2" = ON ] && echo -asan)" ;;
  esac
}

passed=0
failed=()
for type in Debug RelWithDebInfo Release MinSizeRel; do
  for sanitize in OFF ON; do
    name="$type$([ "$sanitize" = ON ] && echo ' with ASan and UBSan')"
    dir=$(folder_of "$type" "$sanitize")
    mkdir -p "$dir"
    start=$SECONDS
    if bash scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE="$type" -DTARVOK_SANITIZE="$sanitize" >"$dir/matrix.log" 2>&1; then
      passed=$((passed + 1))
      echo "ok   - $name builds ($dir, $((SECONDS - start)) s)"
    else
      failed+=("$name")
      echo "FAIL - $name builds ($dir, $((SECONDS - start)) s):"
      grep -E -m 20 -A 8 'error|FAILED' "$dir/matrix.log" | head -n 60 | sed 's/^/  | /'
    fi
  done
done

echo "build matrix: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ] || { printf 'failed: %s\n' "${failed[@]}"; exit 1; }
