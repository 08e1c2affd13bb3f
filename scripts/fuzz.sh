#!/usr/bin/env bash
# Short fuzz runs of the readers of outside input, under ASan+UBSan with libFuzzer (clang).
# Each target runs for FUZZ_SECONDS (default 20) from a seed corpus of the test files.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTNC_FUZZ=ON \
  -DTNC_BUILD_TESTS=OFF -DTNC_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_tir_reader fuzz_rdf_reader fuzz_typarr_reader
corpus_for() {
  local dir="$build/corpus/$1"; shift
  rm -rf "$dir"; mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
  echo "$dir"
}
tir_corpus=$(corpus_for tir tests/data/*.tir)
rdf_corpus=$(corpus_for rdf tests/data/*.rdf)
typarr_corpus=$(corpus_for typarr)
# Seeds for the array target: a zero array for each model version.
for v in 0 1 2 3 4; do printf "\\x$(printf %02x $v)" > "$typarr_corpus/zero_$v"; done
for t in tir rdf typarr; do
  corpus_var="${t}_corpus"
  echo "=== fuzz: $t (${seconds}s)"
  "$build/fuzz/fuzz_${t}_reader" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
     -artifact_prefix="$build/" "${!corpus_var}" 2>&1 | tail -n 3
done
echo "fuzz runs passed"
