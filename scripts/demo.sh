#!/usr/bin/env bash
# Builds the project and shows what has been built so far.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
echo
echo "Deliverables and data files in build/driver:"
ls -l build/driver
