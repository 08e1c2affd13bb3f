#!/usr/bin/env bash
# Builds every deliverable that can be built here and runs its tests. The whole suite runs where a
# build computes differently: the 64-bit build, the 32-bit real-time stand-in (which also carries
# the extra checks, the in-memory file table, the plain counter and the real-time services) and
# the AddressSanitizer + UndefinedBehaviorSanitizer build. The builds that differ from those only
# in packaging test what differs: the 32-bit library (its shared-library, image and counter tests),
# the Windows DLLs (export table, counter, demo host and image under wine). Then the short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
start=$SECONDS
configure() {
  local name=$1; shift
  echo "=== build: $name"
  cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
}
check() {
  local name=$1
  echo "=== test: $name"
  ctest --test-dir "build/$name" -j "$jobs" --output-on-failure --no-tests=error
  echo "=== $name done at $((SECONDS - start)) s"
}
run_build() {
  local name=$1; shift
  configure "$name" "$@"
  cmake --build "build/$name" -j "$jobs"
  check "$name"
}
run_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The stand-in's library carries a road-surface file in its in-memory file table, as a real-time
# build embeds its files, for its host test.
run_build scalexio-standin --preset scalexio-standin -DTNC_EMBED_FILES=tests/data/road_crg_plane.crg
run_build asan -DCMAKE_BUILD_TYPE=Debug -DTNC_SANITIZE=ON -DTNC_BUILD_BENCH=OFF
run_build linux-x86-online --preset linux-x86-online -DTNC_TEST_DIRS="interface/library;deliverables"
for windows in windows-x64 windows-x86-online; do
  configure "$windows" --preset "$windows" -DTNC_REFERENCE_DEMO_HOST="$PWD/build/normal/examples/tarnic_demo_host"
  targets="tarnic_tire_interface tarnic_demo_host"
  # grep reads the whole list: a grep -q that stops at the first match breaks ninja's pipe, and
  # with pipefail the test would then read as false.
  if ninja -C "build/$windows" -t targets all 2>/dev/null | grep '^deliverables_image_kind_host:' >/dev/null; then
    targets+=" deliverables_image_kind_host"
  fi
  # shellcheck disable=SC2086
  cmake --build "build/$windows" -j "$jobs" --target $targets
  check "$windows"
done
echo "=== builds and tests: $((SECONDS - start)) s"
if [ -x scripts/fuzz.sh ]; then
  ./scripts/fuzz.sh
fi
echo "=== all builds passed in $((SECONDS - start)) s"
