#!/bin/sh
# Installs the Debian packages needed to build, run and test the game.
set -e
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
PACKAGES="build-essential cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev libgdk-pixbuf-2.0-dev libjpeg62-turbo-dev libsdl2-dev libsdl2-mixer-dev
  libpugixml-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libssl-dev libasio-dev libmsgpack-cxx-dev fonts-dejavu-core xvfb xauth time mold
  clang-14 libclang-rt-14-dev python3 python3-clang-14"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
