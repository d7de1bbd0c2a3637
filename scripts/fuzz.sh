#!/bin/sh
# fuzz.sh [target|all] [seconds]: builds the libFuzzer targets of fuzz/ with
# clang in build-fuzz (or $BINGO_FUZZ_BUILD) and runs one target, or each in
# turn, for the given seconds (30 by default; 0 runs until interrupted).
# New inputs that reach new code are kept in <build>/fuzz/corpus/<target>;
# a finding stops the run, its input is saved in
# <build>/fuzz/findings/<target>/ and the script fails. BINGO_JOBS caps the
# build's parallel jobs (all cores by default).
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BINGO_FUZZ_BUILD:-$ROOT/build-fuzz}"
WHICH="${1:-all}"
SECONDS_EACH="${2:-30}"

if command -v clang++-14 >/dev/null 2>&1; then CC=clang-14; CXX=clang++-14
elif command -v clang++ >/dev/null 2>&1; then CC=clang; CXX=clang++
else echo "fuzz.sh: clang is needed for the fuzz targets" >&2; exit 2
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBINGO_FUZZ=ON -DBINGO_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" >/dev/null
if [ "$WHICH" = all ]; then
  cmake --build "$BUILD" --target bingo_fuzz_all --parallel "${BINGO_JOBS:-$(nproc)}"
  TARGETS="$(cd "$BUILD/fuzz" && ls *.run | sed 's/\.run$//')"
else
  [ -f "$BUILD/fuzz/$WHICH.run" ] || { echo "fuzz.sh: no fuzz target '$WHICH'" >&2; exit 2; }
  cmake --build "$BUILD" --target "$WHICH" --parallel "${BINGO_JOBS:-$(nproc)}"
  TARGETS="$WHICH"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=""
for t in $TARGETS; do
  seeds="$(sed -n 's/^seeds=//p' "$BUILD/fuzz/$t.run")"
  dict="$(sed -n 's/^dict=//p' "$BUILD/fuzz/$t.run")"
  corpus="$BUILD/fuzz/corpus/$t"
  findings="$BUILD/fuzz/findings/$t"
  mkdir -p "$corpus" "$findings"
  echo "== $t: $SECONDS_EACH s"
  # The first folder takes new inputs; the seeds are only read.
  if ! "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" ${dict:+-dict="$dict"} "$corpus" "$seeds" >"$BUILD/fuzz/$t.log" 2>&1; then
    tail -n 60 "$BUILD/fuzz/$t.log"
    failed="$failed $t"
  else
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" "$BUILD/fuzz/$t.log" || true
  fi
done
if [ -n "$failed" ]; then
  echo "fuzz.sh: findings in:$failed (inputs in $BUILD/fuzz/findings/)" >&2
  exit 1
fi
