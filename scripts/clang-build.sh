#!/bin/sh
# clang-build.sh [build-dir] [cmake --build args...]: configures (once) and
# builds the clang tree with address and undefined-behaviour checks and the
# libFuzzer targets (build-fuzz by default). Its libraries carry libFuzzer's
# coverage, so the same tree runs the tests under the sanitizers and the
# fuzz targets; only the fuzz programs link libFuzzer itself. Warnings are
# errors here too, so clang's stay clean beside gcc's. Debug keeps the
# assertions; -O1 keeps the sanitized tests and the fuzzing quick. This tree
# also checks every hook member by member (BINGO_EXACT_HOOKS): libclang 14
# reads its compile commands as its own compiler wrote them.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build-fuzz}"
[ $# -gt 0 ] && shift
if command -v clang++-14 >/dev/null 2>&1; then CC=clang-14; CXX=clang++-14
elif command -v clang++ >/dev/null 2>&1; then CC=clang; CXX=clang++
else echo "clang-build.sh: clang is needed for this build" >&2; exit 2
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DBINGO_WERROR=ON -DBINGO_FUZZ=ON -DBINGO_BENCHMARKS=OFF -DBINGO_EXACT_HOOKS=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" >/dev/null
cmake --build "$BUILD" --parallel "${BINGO_JOBS:-$(nproc)}" "$@"
