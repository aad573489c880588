#!/usr/bin/env bash
# Builds the game and writes pictures of the logo, the sound prompt, the loading screen, the
# opening screen and the main screen with a battle running into shots/ (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLVARN_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target solvarn-headless
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/play/apps/solvarn-headless --data-dir "$data" --script tools/scripts/screenshot-tour.txt \
  2>/dev/null
ls shots/*.png
