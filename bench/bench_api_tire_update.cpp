// One tnc_api_tire_update of 1 ms on the flat road through the shared library, steady state
// (use mode 11104), transient linear (11114), transient non-linear (11124, 11125 with turn slip)
// and rigid ring (11134, three-angle and quaternion belt), with the heap allocations per call; and
// steady-state updates on 1, 2 and 4 threads, each with its own simulation context.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "bench_api_timed_updates.h"

namespace {

// use mode, state => timed updates of one tyre rolling with some slip
void tire_update(benchmark::State &state, int use_mode, int quaternion_belt = 0)
{
    tnc_api_simulation *simulation = tnc_api_simulation_create();
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    const std::string file = std::string(TNC_BENCH_DATA_DIR) + "/tyre_car_fittyp62.tir";
    if (tnc_api_tire_initialize_simulation_mode(tire, use_mode) != 1 ||
        tnc_api_tire_initialize_absrot(tire, quaternion_belt) != 1 ||
        tnc_api_tire_initialize_tire_property_file(tire, file.c_str()) != 1 || tnc_api_tire_init(tire) != 1) {
        state.SkipWithError("tyre initialisation failed");
        return;
    }
    double input[21];
    std::copy(std::begin(bench_api::k_rolling_input), std::end(bench_api::k_rolling_input), input);
    bench_api::time_updates(state, tire, input, [](double *) {});
    tnc_api_tire_terminate(tire);
    tnc_api_simulation_terminate(simulation);
}

void BM_TireUpdateSteadyState(benchmark::State &state)
{
    tire_update(state, 11104);
}

void BM_TireUpdateTransientLinear(benchmark::State &state)
{
    tire_update(state, 11114);
}

void BM_TireUpdateTransientNonLinear(benchmark::State &state)
{
    tire_update(state, 11124);
}

void BM_TireUpdateTransientNonLinearTurnSlip(benchmark::State &state)
{
    tire_update(state, 11125);
}

void BM_TireUpdateRigidRing(benchmark::State &state)
{
    tire_update(state, 11134);
}

void BM_TireUpdateRigidRingQuaternionBelt(benchmark::State &state)
{
    tire_update(state, 11134, 1);
}

BENCHMARK(BM_TireUpdateSteadyState);
BENCHMARK(BM_TireUpdateTransientLinear);
BENCHMARK(BM_TireUpdateTransientNonLinear);
BENCHMARK(BM_TireUpdateTransientNonLinearTurnSlip);
BENCHMARK(BM_TireUpdateRigidRing);
BENCHMARK(BM_TireUpdateRigidRingQuaternionBelt);

// Each thread steps a tyre of its own simulation context: the time per update should stay flat as
// threads are added (items per second growing with them) when nothing is shared on the stepping path.
void BM_TireUpdateSteadyStateOwnContextPerThread(benchmark::State &state)
{
    tire_update(state, 11104);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TireUpdateSteadyStateOwnContextPerThread)->Threads(1)->Threads(2)->Threads(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
