#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test: plainly, under
# AddressSanitizer + UndefinedBehaviorSanitizer, and the suites labelled "tsan" (the threaded
# tests and the save, shell, engine and main-screen suites) under ThreadSanitizer. Checks first
# that the code is formatted and that regenerating the content changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
build() {  # build <dir> "<targets>" <cmake args...>
  local dir=$1 targets=$2; shift 2
  # -O1 without debug information: quick to build on a small machine, fast enough to test
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS=-O1 -DSOLVARN_WERROR=ON "$@" \
    >/dev/null
  # shellcheck disable=SC2086  # one word per target
  cmake --build "$dir" -j "$jobs" --target $targets
}

echo "== format"
bash tools/check-format.sh

echo "== content regenerates unchanged"
bash tools/check-content.sh

echo "== build and test"
build build/ci all
ctest --test-dir build/ci -j "$jobs" --output-on-failure --timeout 600

echo "== benchmarks (smoke run)"
for b in build/ci/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
done

echo "== address and undefined-behaviour sanitizers"
build build/ci-asan all -DSOLVARN_SANITIZE=address,undefined -DSOLVARN_BENCH=OFF -DSOLVARN_SDL=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/ci-asan -j "$jobs" --output-on-failure --timeout 900

echo "== thread sanitizer (threaded, save, shell, engine and main-screen suites)"
# Only the suites labelled "tsan" are built here: they are all this run executes.
build build/ci-tsan "test_threaded test_save test_shell test_engine test_mainscreen" \
  -DSOLVARN_SANITIZE=thread -DSOLVARN_BENCH=OFF -DSOLVARN_SDL=OFF
TSAN_OPTIONS=halt_on_error=1 setarch "$(uname -m)" -R \
  ctest --test-dir build/ci-tsan -L tsan -j "$jobs" --output-on-failure --timeout 900

echo "all test runs passed"
