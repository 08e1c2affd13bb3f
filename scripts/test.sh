#!/usr/bin/env bash
# Builds every deliverable that can be built here and runs its tests. The whole suite runs where a
# build computes differently: the 64-bit build, the 32-bit real-time stand-in (which also carries
# the extra checks, the in-memory file table, the plain counter and the real-time services) and
# the AddressSanitizer + UndefinedBehaviorSanitizer build. The builds that differ from those only
# in packaging or in their services test what differs: the real-time stand-in without the
# real-time services (its foundation, file reader, converter, library and real-time host tests),
# the 32-bit library (its shared-library, image and counter tests), the Windows DLLs (export
# table, counter, demo host and image under wine). The ThreadSanitizer build runs the test of
# hosts on several threads. Then the short fuzz runs. It installs what these need beyond the main
# job's set-up (scripts/setup.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh test
jobs=$(nproc)
start=$SECONDS
configure() {
  local name=$1; shift
  echo "=== build: $name"
  cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
}
check() {
  local name=$1; shift
  echo "=== test: $name"
  ctest --test-dir "build/$name" -j "$jobs" --output-on-failure --no-tests=error "$@"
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
# The real-time build without the real-time services differs from the one above only where
# TNC_USE_IPGRT is read: the foundation's memory, file and real-time service files and the
# converter's start-up. Every other object is compiled from the same sources with the same
# options (the road-surface reader reads from the in-memory file table in both), so only the tests
# of what differs are built and run: the foundation's memory, file, file-table and service tests,
# the readers of tyre property and road data files, the converter, the library as a host loads
# it, and the real-time host. The tests of the directories named that are not built are left out.
noipgrt=scalexio-standin-noipgrt
configure "$noipgrt" --preset "$noipgrt" -DTNC_EMBED_FILES=tests/data/road_crg_plane.crg \
  -DTNC_TEST_DIRS="generic;kernel/parser;converter;interface/library;deliverables"
# grep reads the whole list (see the Windows builds below).
noipgrt_tests=$(ninja -C "build/$noipgrt" -t targets all 2>/dev/null |
  grep -oE '^(generic_(memory|tnc_file|tnc_data_table|tnc_ipgrt)_test|(kernel_parser|converter|interface_library|deliverables)_[a-z0-9_]+):' |
  tr -d ':' | sort -u)
# shellcheck disable=SC2086
cmake --build "build/$noipgrt" -j "$jobs" --target tarnic_tire_interface tarnic_tir_to_typarr $noipgrt_tests
check "$noipgrt" -E '_NOT_BUILT$'
run_build asan -DCMAKE_BUILD_TYPE=Debug -DTNC_SANITIZE=ON -DTNC_BUILD_BENCH=OFF
# ThreadSanitizer: contexts made, tyres initialised (road-surface files included), stepped and
# ended on several threads at once. Only that test and what it links are built.
configure tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTNC_SANITIZE_THREAD=ON -DTNC_BUILD_BENCH=OFF \
  -DTNC_TEST_DIRS=scenarios/threads
cmake --build build/tsan -j "$jobs" --target scenarios_threads_contexts_on_threads_test
check tsan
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
