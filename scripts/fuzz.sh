#!/usr/bin/env bash
# Short fuzz runs under ASan+UBSan with libFuzzer (clang): the readers of outside input, the roads
# built from road data files, and the exported C interface (internal-state images, sequences of
# calls). Each target runs for
# FUZZ_SECONDS (default 20) from a seed corpus; FUZZ_BUILD_DIR chooses the build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
build=${FUZZ_BUILD_DIR:-build/fuzz}
targets="fuzz_tir_reader fuzz_rdf_reader fuzz_rdf_road fuzz_typarr_reader fuzz_crg_reader fuzz_internal_state fuzz_api_sequence"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTNC_FUZZ=ON \
  -DTNC_BUILD_TESTS=OFF -DTNC_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target $targets
corpus_for() {
  local dir="$build/corpus/$1"; shift
  rm -rf "$dir"; mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
  echo "$dir"
}
tir_corpus=$(corpus_for tir tests/data/*.tir)
rdf_corpus=$(corpus_for rdf tests/data/*.rdf)
typarr_corpus=$(corpus_for typarr)
crg_corpus=$(corpus_for crg tests/data/crg/crg-txt/*.crg tests/data/crg/crg-ref/*.crg)
state_corpus=$(corpus_for state)
sequence_corpus=$(corpus_for sequence)
# Seeds for the array target: a zero array for each model version.
for v in 0 1 2 3 4; do printf "\\x$(printf %02x $v)" > "$typarr_corpus/zero_$v"; done
# Seeds for the road-surface reader: the sample text roads, the start of the binary sample road
# (whole it exceeds the input size), and small binary roads the target writes.
head -c 60000 tests/data/crg/crg-bin/belgian_block.crg > "$crg_corpus/belgian_block_head.crg"
TNC_FUZZ_SEED_DIR="$crg_corpus" "$build/fuzz/fuzz_crg_reader"
# Seeds for the image target: real images saved from its tyre, and an all-zero image.
TNC_FUZZ_SEED_DIR="$state_corpus" "$build/fuzz/fuzz_internal_state"
# Seeds for the call sequences: a few byte patterns (the driver reads any bytes as calls), and the
# inputs kept in fuzz/seeds/api_sequence that once found a fault (far_ahead_time: an update of a
# transient tyre at a time far ahead of its last step, which once ran past the time limit).
for s in 1 2 3 4; do printf "%0512d" 0 | tr 0 "$s" > "$sequence_corpus/pattern_$s"; done
cp fuzz/seeds/api_sequence/* "$sequence_corpus/"
run() {
  local target=$1 corpus=$2 max_len=$3
  echo "=== fuzz: $target (${seconds}s)"
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
     -artifact_prefix="$build/$target-" "$corpus" 2>&1 | tail -n 3
}
run fuzz_tir_reader "$tir_corpus" 65536
run fuzz_rdf_reader "$rdf_corpus" 65536
run fuzz_rdf_road "$rdf_corpus" 65536
run fuzz_typarr_reader "$typarr_corpus" 65536
run fuzz_crg_reader "$crg_corpus" 65536
run fuzz_internal_state "$state_corpus" 8192
run fuzz_api_sequence "$sequence_corpus" 4096
echo "fuzz runs passed"
