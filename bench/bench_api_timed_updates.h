// The timed loop of the interface update benchmarks: one tyre stepped 1 ms at a time through the
// shared library, with the heap allocations per call counted.
#pragma once

#include <benchmark/benchmark.h>

#include "bench_api_alloc_counter.h"
#include "tnc_api.h"

namespace bench_api {

// Wheel inputs of a tyre rolling upright along x at 20 m/s with some longitudinal and lateral slip.
constexpr double k_rolling_input[21] = {0.0, 0.0, 0.0, 0.29, 20.0, -0.6, 0.0, 0.0, 20.0 * 0.97 / 0.305, 0.0, 1.0,
                                        0.0, 0.0, 0.0, 1.0,  0.0,  0.0,  0.0, 1.0, 0.0,                 0.0};

// state, initialised tyre, its inputs, advance(inputs) => one untimed first update (it sets the
// initial conditions, not part of the steady cost), then timed updates each after advance; the
// counter allocs_per_call
template <typename Advance>
void time_updates(benchmark::State &state, tnc_api_tire *tire, double *input, Advance advance)
{
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
    tnc_api_tire_set_input(tire, input);
    tnc_api_tire_update(tire);
    long calls = 0;
    const long before = allocations().load();
    for (auto _ : state) {
        input[0] += 0.001;
        advance(input);
        tnc_api_tire_set_input(tire, input);
        benchmark::DoNotOptimize(tnc_api_tire_update(tire));
        tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE);
        benchmark::DoNotOptimize(force);
        ++calls;
    }
    const long allocated = allocations().load() - before;
    state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocated) / static_cast<double>(calls) : 0.0;
}

} // namespace bench_api
