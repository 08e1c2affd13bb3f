// One tnc_api_tire_update of 1 ms through the shared library, steady state, on each road: the
// flat road (11104) as the reference, and road files (21104: plank, polyline, the binary OpenCRG
// cobblestone road), with the heap allocations per call. The tyre rolls along x at 20 m/s with some slip, so file roads are searched as it moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "bench_api_timed_updates.h"

namespace {

// use mode, road file of the test data (or none), state => timed updates of one rolling tyre
void road_update(benchmark::State &state, int use_mode, const char *road_file)
{
    tnc_api_simulation *simulation = tnc_api_simulation_create();
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    const std::string data = std::string(TNC_BENCH_DATA_DIR) + "/";
    const std::string tyre_file = data + "tyre_car_fittyp62.tir";
    const std::string road = road_file != nullptr ? data + road_file : std::string();
    if (tnc_api_tire_initialize_simulation_mode(tire, use_mode) != 1 ||
        tnc_api_tire_initialize_tire_property_file(tire, tyre_file.c_str()) != 1 ||
        (road_file != nullptr && tnc_api_tire_initialize_opencrg_file_paths(tire, road.c_str(), nullptr) != 1) ||
        tnc_api_tire_init(tire) != 1) {
        state.SkipWithError("tyre initialisation failed");
        tnc_api_simulation_terminate(simulation);
        return;
    }
    double input[21];
    std::copy(std::begin(bench_api::k_rolling_input), std::end(bench_api::k_rolling_input), input);
    bench_api::time_updates(state, tire, input, [](double *in) {
        in[1] += 0.02;
        if (in[1] > 8.0) {
            // Back to the start of the road file's features, as a new lap.
            in[1] = 0.0;
        }
    });
    tnc_api_tire_terminate(tire);
    tnc_api_simulation_terminate(simulation);
}

void BM_RoadUpdateFlat(benchmark::State &state)
{
    road_update(state, 11104, nullptr);
}

void BM_RoadUpdatePlank(benchmark::State &state)
{
    road_update(state, 21104, "road_plank_wide.rdf");
}

void BM_RoadUpdatePolyline(benchmark::State &state)
{
    road_update(state, 21104, "road_polyline_plateau.rdf");
}

void BM_RoadUpdateBelgianBlock(benchmark::State &state)
{
    road_update(state, 21104, "crg/crg-bin/belgian_block.crg");
}

BENCHMARK(BM_RoadUpdateFlat);
BENCHMARK(BM_RoadUpdatePlank);
BENCHMARK(BM_RoadUpdatePolyline);
BENCHMARK(BM_RoadUpdateBelgianBlock);

} // namespace

BENCHMARK_MAIN();
