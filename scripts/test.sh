#!/usr/bin/env bash
# Builds the suite and runs every test: the normal build, the same tests
# under the address and undefined-behaviour sanitizers, the viewer core's
# threaded reading under the thread sanitizer, and a short run of each fuzz
# target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test"
bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build and test (address, undefined behaviour)"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_VIEWER_APP=OFF
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== thread sanitizer: the model reader's helper threads"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE_THREAD=ON -DSUITE_VIEWER_APP=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target viewer_core_pipeline viewer_core_reader viewer_core_scene
(cd build-tsan && ctest --output-on-failure -j "$jobs" -R '^viewer_core_(pipeline|reader|scene)\.')

echo "== fuzz targets (brief: 10 s each, as many at a time as there are processors)"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_FUZZ=ON \
    -DSUITE_SANITIZE=ON -DSUITE_VIEWER_APP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers
bash scripts/fuzz.sh build-fuzz 10 "$jobs"
