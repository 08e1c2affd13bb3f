#!/usr/bin/env bash
# Builds and runs every test: the normal build, the extra-checks build (with the
# real-time variants: in-memory file table, plain counter, ipgrt layer) and an
# AddressSanitizer + UndefinedBehaviorSanitizer build, then the short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
run_build() {
  local name=$1; shift
  echo "=== build: $name"
  cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
  cmake --build "build/$name" -j "$jobs"
  echo "=== test: $name"
  ctest --test-dir "build/$name" -j "$jobs" --output-on-failure --no-tests=error
}
run_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_build checks -DCMAKE_BUILD_TYPE=Debug -DTNC_EXTRA_CHECKS=ON -DTNC_FILE_TABLE=ON \
  -DTNC_PLAIN_COUNTER=ON -DTNC_USE_IPGRT=ON -DTNC_BUILD_BENCH=OFF
run_build asan -DCMAKE_BUILD_TYPE=Debug -DTNC_SANITIZE=ON -DTNC_BUILD_BENCH=OFF
if [ -x scripts/fuzz.sh ]; then
  ./scripts/fuzz.sh
fi
echo "all builds passed"
