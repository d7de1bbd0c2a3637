#!/bin/sh
# Installs what is needed, builds, and runs every test: in a normal build,
# in an optimised release build, and in an address+undefined-behaviour
# sanitizer build; then runs each fuzz target for 30 s (scripts/fuzz.sh)
# when clang is present.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
JOBS="$(nproc)"
# BINGO_DROP_BUILDS=1 deletes each build tree once its tests pass, so a
# machine with little free disk holds one build at a time (.ci/run sets it).
drop_build() {
  if [ "${BINGO_DROP_BUILDS:-0}" = 1 ]; then rm -rf "$1"; fi
}
"$ROOT/scripts/build.sh" "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$ROOT/build" --output-on-failure --parallel "$JOBS" --timeout 300
drop_build "$ROOT/build"
"$ROOT/scripts/build.sh" "$ROOT/build-release" -DCMAKE_BUILD_TYPE=Release -DBINGO_BENCHMARKS=OFF
ctest --test-dir "$ROOT/build-release" --output-on-failure --parallel "$JOBS" --timeout 300
drop_build "$ROOT/build-release"
"$ROOT/scripts/build.sh" "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Debug -DBINGO_SANITIZE=ON -DBINGO_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$ROOT/build-asan" --output-on-failure --parallel "$JOBS" --timeout 600
drop_build "$ROOT/build-asan"
# Each fuzz target for a bounded time, when clang is there to build them.
if command -v clang++-14 >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1; then
  "$ROOT/scripts/fuzz.sh" all 30
else
  echo "test.sh: no clang, fuzz targets skipped"
fi
