#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the brillamond
# executable (build/app/brillamond --help lists them); relative paths in them
# are read from the folder you call this from. With no display it runs
# headless and saves a screenshot instead (after 3 s of game time, unless you
# give --screenshot FILE and/or --after SECONDS yourself).
# BRILLAMOND_BUILD_DIR picks another build folder (default build, below the
# repository), BRILLAMOND_SCREENSHOT another picture file, JOBS=N caps the
# build's parallel jobs.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD
build=${BRILLAMOND_BUILD_DIR:-build}
case "$build" in /*) ;; *) build=$root/$build ;; esac
jobs=${JOBS:-$(nproc)}

scripts/setup.sh "$build"
cmake --build "$build" -j "$jobs" --target brillamond
exe=$build/app/brillamond

# What the arguments already ask for (both "--opt value" and "--opt=value").
shot="" after=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --screenshot) shot=${args[i + 1]-} ;;
    --screenshot=*) shot=${args[i]#*=} ;;
    --after) after=${args[i + 1]-} ;;
    --after=*) after=${args[i]#*=} ;;
  esac
done
absolute() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s' "$caller/$1" ;; esac; }

cd "$caller"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # A display that cannot be reached ends in a screenshot too (the executable says so).
  exec "$exe" "$@"
fi
extra=(--headless)
if [ -z "$shot" ] && [ -z "$after" ]; then
  shot=$(absolute "${BRILLAMOND_SCREENSHOT:-brillamond-screenshot.png}")
  after=3
  extra+=(--screenshot "$shot" --after 3)
fi
if [ -n "$shot" ]; then
  echo "run: no display found; running headless, screenshot after ${after:-0} s of game time to $(absolute "$shot")"
else
  echo "run: no display found; running headless for $after s of game time, no screenshot"
fi
status=0
"$exe" "${extra[@]}" "$@" || status=$?
if [ "$status" -eq 0 ] && [ -n "$shot" ] && [ -f "$(absolute "$shot")" ]; then
  echo "run: the picture went to $(absolute "$shot")"
fi
exit "$status"
