#!/bin/sh
# Installs what is needed, builds, and runs every test twice: in an
# optimised gcc Release build, and in a clang build with the address and
# undefined-behaviour sanitizers (Debug, -O1), warnings as errors in both;
# then runs each fuzz target for 30 s from that same clang tree, side by
# side (scripts/fuzz.sh). The clang tree's tests also check every hook
# member by member with libclang (scripts/check-hooks-exact.py), the gcc
# tree's by name only. Without clang the sanitizers run in a gcc
# build and the fuzz targets are skipped. Each step's wall and CPU time is
# printed as it ends, and all of them at the end.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
JOBS="$(nproc)"
TIMES="$(mktemp)"
STEP_TIME="$(mktemp)"
trap 'rm -f "$TIMES" "$STEP_TIME"' EXIT
START="$(date +%s)"

summary() {
  echo "== time of each step (wall, CPU):"
  cat "$TIMES"
  echo "== total: $(( $(date +%s) - START )) s wall"
}

# step LABEL COMMAND...: runs the command, prints its time; a failure stops
# the run with the times so far.
step() {
  label="$1"
  shift
  echo "== $label"
  begin="$(date +%s)"
  rc=0
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "%e s wall, %U s user, %S s sys" -o "$STEP_TIME" "$@" || rc=$?
  else
    "$@" || rc=$?
    echo "$(( $(date +%s) - begin )) s wall" >"$STEP_TIME"
  fi
  line="$(printf '%-34s %s' "$label" "$(tail -n 1 "$STEP_TIME")")"
  echo "== $line"
  echo "$line" >>"$TIMES"
  if [ "$rc" != 0 ]; then
    echo "test.sh: '$label' failed (exit $rc)" >&2
    summary
    exit "$rc"
  fi
}

# BINGO_DROP_BUILDS=1 deletes each build tree once its tests pass, so a
# machine with little free disk holds one build at a time (.ci/run sets it).
drop_build() {
  if [ "${BINGO_DROP_BUILDS:-0}" = 1 ]; then step "drop $(basename "$1")" rm -rf "$1"; fi
}

step "install packages" "$ROOT/scripts/install-deps.sh"

step "gcc Release: configure+build" "$ROOT/scripts/build.sh" "$ROOT/build-release" -DCMAKE_BUILD_TYPE=Release
step "gcc Release: tests" ctest --test-dir "$ROOT/build-release" --no-tests=error --output-on-failure --parallel "$JOBS" --timeout 300
drop_build "$ROOT/build-release"

if command -v clang++-14 >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1; then
  step "clang ASan+UBSan: configure+build" "$ROOT/scripts/clang-build.sh" "$ROOT/build-clang"
  step "clang ASan+UBSan: tests" env ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$ROOT/build-clang" --no-tests=error --output-on-failure --parallel "$JOBS" --timeout 600
  # The fuzz targets of the same tree, each for a bounded time.
  step "fuzzing, 30 s each" env BINGO_FUZZ_BUILD="$ROOT/build-clang" "$ROOT/scripts/fuzz.sh" all 30
  drop_build "$ROOT/build-clang"
else
  echo "test.sh: no clang: the sanitizer tests run in a gcc build, the fuzz targets are skipped"
  step "gcc ASan+UBSan: configure+build" "$ROOT/scripts/build.sh" "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DBINGO_SANITIZE=ON -DBINGO_BENCHMARKS=OFF
  step "gcc ASan+UBSan: tests" env ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$ROOT/build-asan" --no-tests=error --output-on-failure --parallel "$JOBS" --timeout 600
  drop_build "$ROOT/build-asan"
fi
summary
