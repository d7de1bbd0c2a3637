#!/bin/sh
# build.sh [build-dir] [extra cmake args...]: configures (once) and builds,
# with warnings as errors (the project's own code must build clean).
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
[ $# -gt 0 ] && shift
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DBINGO_WERROR=ON "$@" >/dev/null
cmake --build "$BUILD" --parallel "${BINGO_JOBS:-$(nproc)}"
