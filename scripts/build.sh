#!/usr/bin/env bash
# Builds everything (shared library, converter, demo host, benchmarks) in build/release and runs
# the main job: the demo host driving four tyres through a short manoeuvre on the flat road. It
# installs only what this build needs (scripts/setup.sh build): no test framework, no other
# compilers, no emulators; scripts/test.sh installs those.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTNC_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
./build/release/examples/tarnic_demo_host tests/data/tyre_car_fittyp62.tir
