#!/bin/sh
# Installs what is needed, builds what the game needs to play (the game and
# the standalone game service; the data folder is read in place) and starts
# the game in a window. Tests and benchmarks are left to scripts/test.sh.
set -e
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DBINGO_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "${BINGO_JOBS:-$(nproc)}" --target bingo bingo-service
exec "$BUILD/apps/bingo" "$@"
