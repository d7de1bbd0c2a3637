#!/bin/sh
# Runs every art generator twice, in name order, over a copy of the data
# folder and fails when the result differs from the shipped art: each
# generator must reproduce its own classes and leave the others' alone.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/scripts" "$src/data" "$work/"
for pass in 1 2; do
  for generator in "$work"/scripts/make-*.py; do
    python3 "$generator" > "$work/generator.log" 2>&1 || { cat "$work/generator.log"; echo "failed: $generator"; exit 1; }
  done
done
if ! diff -r -q "$src/data" "$work/data"; then
  echo "the art generators do not reproduce the shipped art (pass $pass)"
  exit 1
fi
echo "every generator reproduces the shipped art"
