#!/usr/bin/env bash
# Installs what is needed, builds and runs the game: in a window when there is a display,
# otherwise the headless runner plays the start-up path and prints the game's state.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLVARN_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)"

# The desktop game exits with status 3 when it finds no display to open its window on.
status=0
build/play/apps/solvarn "$@" || status=$?
[ "$status" -ne 3 ] && exit "$status"

echo "play: no display here, so no window; running the headless game instead"
echo "play: it plays tools/scripts/first-minute.txt and prints the game's state as JSON"
exec build/play/apps/solvarn-headless --data-dir "${SOLVARN_DATA_DIR:-build/play/data}" \
  --script tools/scripts/first-minute.txt
