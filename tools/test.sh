#!/usr/bin/env bash
# Builds everything, checks formatting, and runs the tests in a normal and a sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)

echo "== format"
unformatted=$(git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" != "0" ]; then
  git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
  echo "format check failed: run clang-format -i on the files above"
  exit 1
fi

echo "== build (Release: the build players and the benchmarks use)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build -j "$jobs"
echo "== tests (the window's on a virtual display)"
# Mesa's software renderer would start a thread per core for every window test at once.
LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir build -j "$jobs" --output-on-failure

echo "== benchmarks (short run, to show they work)"
build/bench/ironshift_bench --benchmark_min_time=0.01 --benchmark_repetitions=1

echo "== sanitizer build (address, undefined; clang, so both compilers check every change)"
# -O1 with line tables only: reports still name file and line, at a fraction of the compile time.
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DIRONSHIFT_SANITIZE=ON -DIRONSHIFT_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
ninja -C build-asan -j "$jobs"
echo "== sanitizer tests (no display: the window's display-free parts only)"
env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan -j "$jobs" --output-on-failure

echo "== browser build and its tests (headless Chromium)"
tools/web_test.sh build/ironshift
