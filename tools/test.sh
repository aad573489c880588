#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test: plainly, under
# AddressSanitizer + UndefinedBehaviorSanitizer, and the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
build() {  # build <dir> <target> <cmake args...>
  local dir=$1 target=$2; shift 2
  # -O1 without debug information: quick to build on a small machine, fast enough to test
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS=-O1 -DSOLVARN_WERROR=ON "$@" \
    >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$target"
}

echo "== format"
bash tools/check-format.sh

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

echo "== thread sanitizer (threaded tests)"
# Only the threaded suite is built here: it is all this run executes.
build build/ci-tsan test_threaded -DSOLVARN_SANITIZE=thread -DSOLVARN_BENCH=OFF -DSOLVARN_SDL=OFF
TSAN_OPTIONS=halt_on_error=1 setarch "$(uname -m)" -R \
  ctest --test-dir build/ci-tsan -L threaded -j "$jobs" --output-on-failure --timeout 900

echo "all test runs passed"
