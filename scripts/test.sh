#!/usr/bin/env bash
# Builds everything and runs every test twice: in the normal build (g++, warnings are
# errors) and in the AddressSanitizer + UndefinedBehaviorSanitizer build (clang), which also
# runs the fuzz targets for a few seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QD_JOBS:-$(nproc)}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQD_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQD_SANITIZE=ON -DQD_FUZZ=ON -DQD_BENCH=OFF -DQD_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
