#!/usr/bin/env bash
# Sets up, builds and runs every test: a warnings-as-errors build, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/test.sh [ctest arguments...]   (e.g. -R JsonReader)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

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
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" --output-on-failure \
  -R 'ThreadSafe|HttpClient|AsyncLoad|OVDateKitHelper|EngineThreadQueue'
