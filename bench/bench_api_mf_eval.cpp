// One stand-alone evaluation (tnc_api_mf_eval_evaluate) through the shared library, with the
// heap allocations per call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_api_alloc_counter.h"
#include "tnc_api.h"

namespace {

void BM_MfEvalEvaluate(benchmark::State &state)
{
    std::vector<double> typarr(TNC_API_TYPARR_SIZE);
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
    const std::string file = std::string(TNC_BENCH_DATA_DIR) + "/tyre_car_fittyp62.tir";
    tnc_api_mf_eval_context *context =
        tnc_api_mf_eval_initialize(11104, file.c_str(), typarr.data(), typarr.size(), -1, nullptr, error_text);
    // A null context leaves nothing to terminate, so this path returns straight after reporting
    // the text that initialisation wrote.
    if (context == nullptr) {
        state.SkipWithError(error_text);
        return;
    }
    double varinf[TNC_API_VARINF_SIZE];
    long calls = 0;
    double kappa = -0.05;
    // Read after the context exists, so allocations made while loading the tyre file stay out of
    // the count.
    const long before = bench_api::allocations().load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, varinf, 4000.0, kappa, 0.03, 0.01, 0.0, 20.0));
        benchmark::DoNotOptimize(varinf[0]);
        // The slip alternates between -0.05 and 0.05, so no two successive calls get the same
        // inputs.
        kappa = -kappa;
        ++calls;
    }
    const long allocated = bench_api::allocations().load() - before;
    // The total is averaged over the calls: 6 allocations in 3 calls give 2.0. With no calls the
    // counter is 0, avoiding a division by zero.
    state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocated) / static_cast<double>(calls) : 0.0;
    tnc_api_mf_eval_terminate(context);
}

BENCHMARK(BM_MfEvalEvaluate);

} // namespace

BENCHMARK_MAIN();
