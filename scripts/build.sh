#!/usr/bin/env bash
# Builds everything in build/release and runs the main job.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTNC_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
echo "built everything in build/release (no demo host yet)"
