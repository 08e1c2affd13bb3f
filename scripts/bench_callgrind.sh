#!/usr/bin/env bash
# Instructions per update of the driving benchmarks, counted by callgrind, beside their median wall
# times; then instructions per road-surface query in each border mode. Usage: scripts/bench_callgrind.sh [build dir (build/normal)] [updates per count (200)]
# [benchmark name filter (.)]. The build must have the benchmarks (a RelWithDebInfo or Release
# build with Google Benchmark).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/normal}
updates=${2:-200}
filter=${3:-.}
bench="$build/src/interface/tarnic_bench_api_road_driving"
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
names=$("$bench" --benchmark_list_tests=true | grep -E -- "$filter" || true)
"$bench" --benchmark_filter="$filter" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | grep '_median"' >"$out/medians.csv" || true
printf '%-28s %14s %12s\n' benchmark instructions median_us
for name in $names; do
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" --toggle-collect='*driven_update*' \
    "$bench" --updates="$updates" --benchmark_filter="^$name(/|\$)" >/dev/null 2>&1
  total=$(grep -E '^(summary|totals):' "$out/$name.out" | head -1 | awk '{print $2}')
  median=$(grep "^\"${name}_median\"" "$out/medians.csv" | cut -d, -f3 || true)
  printf "%-28s %14d %12.1f\n" "$name" "$((total / updates))" "$(awk "BEGIN{print ${median:-0} / 1000}")"
done
# Road-surface queries per border mode, on the road, beside it and past its end (instructions per
# query = instructions inside queried_once / its calls).
eval_bench="$build/bench/crg_eval_bench"
[ -x "$eval_bench" ] || exit 0
printf '\n%-28s %14s\n' "query (mode/place)" instructions
for name in $("$eval_bench" --benchmark_list_tests=true | grep BorderMode | grep -E -- "$filter" || true); do
  valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$out/q.out" --toggle-collect='*queried_once*' \
    "$eval_bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.2 >/dev/null 2>&1
  total=$(grep -E '^(summary|totals):' "$out/q.out" | head -1 | awk '{print $2}')
  calls=$(awk '/^cfn=.*queried_once/{getline; sub("calls=", "", $1); n += $1} END {print n}' "$out/q.out")
  printf '%-28s %14d\n' "$name" "$((total / (calls > 0 ? calls : 1)))"
done
