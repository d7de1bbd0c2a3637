#!/bin/bash
# fuzz.sh [target|all] [seconds]: builds the libFuzzer targets of fuzz/ with
# clang in build-fuzz (or $BINGO_FUZZ_BUILD; scripts/clang-build.sh) and runs
# one target, or all of them side by side, as many at once as there are
# cores ($BINGO_FUZZ_JOBS), each for the given seconds (30 by default; 0
# runs until interrupted). New inputs that reach new code are kept in
# <build>/fuzz/corpus/<target>; a finding stops its target, its input is
# saved in <build>/fuzz/findings/<target>/, the end of its log is printed
# and the script fails. BINGO_JOBS caps the build's parallel jobs (all cores
# by default).
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BINGO_FUZZ_BUILD:-$ROOT/build-fuzz}"
WHICH="${1:-all}"
SECONDS_EACH="${2:-30}"

if [ "$WHICH" = all ]; then
  "$ROOT/scripts/clang-build.sh" "$BUILD" --target bingo_fuzz_all
  TARGETS="$(cd "$BUILD/fuzz" && ls *.run | sed 's/\.run$//')"
else
  "$ROOT/scripts/clang-build.sh" "$BUILD" --target help >/dev/null
  [ -f "$BUILD/fuzz/$WHICH.run" ] || { echo "fuzz.sh: no fuzz target '$WHICH'" >&2; exit 2; }
  "$ROOT/scripts/clang-build.sh" "$BUILD" --target "$WHICH"
  TARGETS="$WHICH"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One target's run; its log is <build>/fuzz/<target>.log.
run_one() {
  local t="$1" seeds dict corpus findings
  seeds="$(sed -n 's/^seeds=//p' "$BUILD/fuzz/$t.run")"
  dict="$(sed -n 's/^dict=//p' "$BUILD/fuzz/$t.run")"
  corpus="$BUILD/fuzz/corpus/$t"
  findings="$BUILD/fuzz/findings/$t"
  mkdir -p "$corpus" "$findings"
  # The first folder takes new inputs; the seeds are only read.
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" ${dict:+-dict="$dict"} "$corpus" "$seeds" >"$BUILD/fuzz/$t.log" 2>&1
}

report() {
  local t="$1" rc="$2"
  if [ "$rc" != 0 ]; then
    echo "== $t: finding (exit $rc), the end of $BUILD/fuzz/$t.log:"
    tail -n 60 "$BUILD/fuzz/$t.log"
    failed="$failed $t"
  else
    echo "== $t: $SECONDS_EACH s, no finding"
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" "$BUILD/fuzz/$t.log" || true
  fi
}

JOBS="${BINGO_FUZZ_JOBS:-$(nproc)}"
echo "fuzz.sh: $(echo $TARGETS | wc -w) targets, $SECONDS_EACH s each, $JOBS at once"
failed=""
declare -A running=()
# Waits for any one running target and reports it.
reap() {
  local pid="" rc=0
  wait -n -p pid || rc=$?
  report "${running[$pid]}" "$rc"
  unset "running[$pid]"
}
for t in $TARGETS; do
  while [ "${#running[@]}" -ge "$JOBS" ]; do reap; done
  run_one "$t" &
  running[$!]="$t"
done
while [ "${#running[@]}" -gt 0 ]; do reap; done
if [ -n "$failed" ]; then
  echo "fuzz.sh: findings in:$failed (inputs in $BUILD/fuzz/findings/)" >&2
  exit 1
fi
