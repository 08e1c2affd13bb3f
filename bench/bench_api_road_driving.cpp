// A tyre driving straight along x at 10 m/s in 1 ms updates through the shared library, with the
// car file's own enveloping set-up (10 x 10 ellipses, road increment 0.01 m) and with the smooth
// contact: on the flat road, and on the binary cobblestone road (10 m long, 3.4 m wide, its start
// at the origin) along it, 3 m beside its left edge and past its end, with the heap allocations
// per call. Every update asks the road for new points, so no answer is served from a cache.
//
// With --updates=N each benchmark runs exactly N timed updates, all through driven_update, so that
//   valgrind --tool=callgrind --toggle-collect='*driven_update*' <this> --updates=N --benchmark_filter=...
// counts the instructions of N updates and nothing else (scripts/bench_callgrind.sh does this for
// every benchmark of this file).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_api_alloc_counter.h"
#include "tnc_api.h"

namespace {

constexpr double k_speed = 10.0;
constexpr double k_step = 0.001;

// The path of the wheel centre: from x_start to x_end at height y, then back to x_start.
struct drive {
    const char *name;
    int use_mode;
    const char *road; // road file of the test data, or nullptr for the flat road
    double x_start;
    double x_end;
    double y;
};

const drive k_drives[] = {
    {"EnvelopingFlat", 11504, nullptr, 1.0, 9.0, 0.0},
    {"EnvelopingOnRoad", 21504, "crg/crg-bin/belgian_block.crg", 1.0, 9.0, 0.0},
    {"EnvelopingBesideRoad", 21504, "crg/crg-bin/belgian_block.crg", 1.0, 9.0, 4.7},
    {"EnvelopingPastEnd", 21504, "crg/crg-bin/belgian_block.crg", 11.0, 19.0, 0.0},
    {"SmoothFlat", 11104, nullptr, 1.0, 9.0, 0.0},
    {"SmoothOnRoad", 21104, "crg/crg-bin/belgian_block.crg", 1.0, 9.0, 0.0},
    {"SmoothBesideRoad", 21104, "crg/crg-bin/belgian_block.crg", 1.0, 9.0, 4.7},
    {"SmoothPastEnd", 21104, "crg/crg-bin/belgian_block.crg", 11.0, 19.0, 0.0},
};

// tyre, inputs => one update with these inputs and its outputs read (the only code a callgrind
// run of this file counts)
[[gnu::noinline]] int driven_update(tnc_api_tire *tire, const double *input)
{
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
    tnc_api_tire_set_input(tire, input);
    const int status = tnc_api_tire_update(tire);
    tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE);
    benchmark::DoNotOptimize(force);
    return status;
}

// state, path => timed updates of one tyre driving along the path
void drive_along(benchmark::State &state, const drive &path)
{
    const std::string data = std::string(TNC_BENCH_DATA_DIR) + "/";
    const std::string tyre_file = data + "tyre_car_fittyp62.tir";
    const std::string road = path.road != nullptr ? data + path.road : std::string();
    tnc_api_simulation *simulation = tnc_api_simulation_create();
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    if (tnc_api_tire_initialize_simulation_mode(tire, path.use_mode) != 1 ||
        tnc_api_tire_initialize_tire_property_file(tire, tyre_file.c_str()) != 1 ||
        (path.road != nullptr && tnc_api_tire_initialize_opencrg_file_paths(tire, road.c_str(), nullptr) != 1) ||
        tnc_api_tire_init(tire) != 1) {
        state.SkipWithError("tyre initialisation failed");
        tnc_api_tire_terminate(tire);
        tnc_api_simulation_terminate(simulation);
        return;
    }
    // upright, heading along x, rolling freely
    double input[21] = {0.0, path.x_start, path.y, 0.3, k_speed, 0.0, 0.0, 0.0, k_speed / 0.305, 0.0, 1.0,
                        0.0, 0.0,          0.0,    1.0, 0.0,     0.0, 0.0, 1.0, 0.0,              0.0};
    // The first update sets the initial conditions; the next ones let the contact patch grow. Not
    // through driven_update: they are not counted.
    long step = 0;
    for (; step < 50; ++step) {
        input[0] = step * k_step;
        tnc_api_tire_set_input(tire, input);
        tnc_api_tire_update(tire);
        input[1] += k_speed * k_step;
    }
    long calls = 0;
    const long before = bench_api::allocations().load();
    for (auto _ : state) {
        // time from the step count: summed steps would drift off the solver's 1 ms grid
        input[0] = static_cast<double>(step++) * k_step;
        input[1] += k_speed * k_step;
        if (input[1] > path.x_end) {
            input[1] = path.x_start;
        }
        benchmark::DoNotOptimize(driven_update(tire, input));
        ++calls;
    }
    const long allocated = bench_api::allocations().load() - before;
    state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocated) / static_cast<double>(calls) : 0.0;
    tnc_api_tire_terminate(tire);
    tnc_api_simulation_terminate(simulation);
}

} // namespace

int main(int argc, char **argv)
{
    // --updates=N (ours, taken out before the benchmark library reads the rest): fixed runs of N
    long updates = 0;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--updates=", 10) == 0) {
            updates = std::strtol(argv[i] + 10, nullptr, 10);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    for (const drive &path : k_drives) {
        benchmark::internal::Benchmark *b =
            benchmark::RegisterBenchmark((std::string("BM_Drive") + path.name).c_str(), drive_along, path);
        if (updates > 0) {
            b->Iterations(updates);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
