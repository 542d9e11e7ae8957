#!/usr/bin/env bash
# Sets up, builds and runs every test in three phases: a warnings-as-errors
# build (build/), the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), then every test again under
# ThreadSanitizer (build-tsan/).
# Usage: [JOBS=N] scripts/test.sh [ctest arguments...]   (e.g. -R JsonReader)
# JOBS caps the parallel build and test jobs (default: every core). The ctest
# arguments go to all three phases.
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

# Every test again under ThreadSanitizer. What it cannot see into (the Java VM of the JNI test,
# the software GL driver of the window test) is suppressed by library in tests/tsan/.
scripts/setup.sh build-tsan -DBRILLAMOND_WERROR=ON -DBRILLAMOND_TSAN=ON -DBRILLAMOND_BENCH=OFF
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan/suppressions.txt" \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure "$@"
