#!/usr/bin/env bash
# Sets up, builds and runs every test in three phases: a warnings-as-errors
# build (build/), the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), then the tests that run work on two
# threads under ThreadSanitizer (build-tsan/).
# Usage: [JOBS=N] scripts/test.sh [ctest arguments...]   (e.g. -R JsonReader)
# JOBS caps the parallel build and test jobs (default: every core). The ctest
# arguments go to all three phases; the ThreadSanitizer phase runs those of its
# tests that they select.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

scripts/setup.sh build -DBRILLAMOND_WERROR=ON

# Includes run one way; every tracked source is formatted.
scripts/check-layers.sh
git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure "$@"

scripts/setup.sh build-asan -DBRILLAMOND_WERROR=ON -DBRILLAMOND_SANITIZE=ON -DBRILLAMOND_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure "$@"

# The tests that run work on two threads, again under ThreadSanitizer.
scripts/setup.sh build-tsan -DBRILLAMOND_WERROR=ON -DBRILLAMOND_TSAN=ON -DBRILLAMOND_BENCH=OFF -DBRILLAMOND_DESKTOP=OFF
cmake --build build-tsan -j "$jobs" --target engine_tests foundation_tests
tsan='ThreadSafe|HttpClient|AsyncLoad|OVDateKitHelper|EngineThreadQueue'
if [ $# -gt 0 ]; then
  # Both selections at once: the names each one lists, then exactly those.
  names() { ctest --test-dir build-tsan -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort -u; }
  both=$(comm -12 <(names -R "$tsan") <(names "$@"))
  if [ -z "$both" ]; then
    echo "test: no ThreadSanitizer test among those selected"
    exit 0
  fi
  tsan="^($(printf '%s\n' "$both" | sed 's/[][\\.^$*+?(){}|/]/\\&/g' | paste -sd'|'))\$"
fi
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R "$tsan"
