#!/usr/bin/env bash
# Sets up, builds and starts the game. With no display it runs headless and
# saves a screenshot instead. Extra arguments go to the brillamond executable.
# BRILLAMOND_BUILD_DIR picks another build folder (default build),
# BRILLAMOND_SCREENSHOT another picture file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BRILLAMOND_BUILD_DIR:-build}
scripts/setup.sh "$build"
cmake --build "$build" -j "$(nproc)" --target brillamond
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/app/brillamond" "$@"
else
  shot=${BRILLAMOND_SCREENSHOT:-$PWD/brillamond-screenshot.png}
  echo "run: no display found; running headless, screenshot after 3 s"
  "$build/app/brillamond" --headless --screenshot "$shot" --after 3 "$@"
  echo "run: the picture went to $shot"
fi
