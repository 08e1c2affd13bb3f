// One tnc_api_tire_update of 1 ms with the enveloping contact (steady state, use mode x1504) and
// the default ellipse set-up, through the shared library: on the flat road, on a plank road file
// and on an OpenCRG road file, with the heap allocations per call. The wheel moves 20 mm per
// update, so the contact's cache never serves it. A road whose file is missing is skipped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_api_timed_updates.h"
#include "tnc_api.h"

namespace {

// The tyre property array of the car file with the default ellipse set-up (ELLIPS_* and
// ROAD_INCREMENT of the property table).
std::vector<double> default_ellipse_tyre(const std::string &file)
{
    std::vector<double> typarr(TNC_API_TYPARR_SIZE, 0.0);
    tnc_api_mf_eval_context *c =
        tnc_api_mf_eval_initialize(11104, file.c_str(), typarr.data(), typarr.size(), -1, nullptr, nullptr);
    if (c != nullptr) {
        tnc_api_mf_eval_terminate(c);
    }
    typarr[223] = 0.001; // ROAD_INCREMENT
    typarr[261] = 0.83;  // ELLIPS_SHIFT
    typarr[262] = 1.3;   // ELLIPS_LENGTH
    typarr[263] = 1.0;   // ELLIPS_HEIGHT
    typarr[264] = 1.5;   // ELLIPS_ORDER
    typarr[265] = 0.05;  // ELLIPS_MAX_STEP
    typarr[267] = 10.0;  // ELLIPS_NWIDTH
    typarr[268] = 10.0;  // ELLIPS_NLENGTH
    return typarr;
}

struct road_path {
    int use_mode;
    const char *file; // road file of the test data, or nullptr
    double x0, y0;    // start of the path
    double x1, y1;    // end of the path
};

// road, state => timed updates of one tyre rolling to and fro along the path
void enveloping_update(benchmark::State &state, const road_path &road)
{
    const std::string data = TNC_BENCH_DATA_DIR;
    std::vector<double> typarr = default_ellipse_tyre(data + "/tyre_car_fittyp62.tir");
    tnc_api_simulation *simulation = tnc_api_simulation_create();
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    const std::string road_file = road.file != nullptr ? data + "/" + road.file : std::string();
    bool ready = tnc_api_tire_initialize_simulation_mode(tire, road.use_mode) == 1 &&
                 tnc_api_tire_initialize_tire_property_data(tire, typarr.data(), typarr.size()) == 1;
    if (ready && road.file != nullptr) {
        ready = tnc_api_tire_initialize_opencrg_file_paths(tire, road_file.c_str(), nullptr) == 1;
    }
    if (!ready || tnc_api_tire_init(tire) != 1) {
        state.SkipWithError("tyre initialisation failed (road not available?)");
        tnc_api_tire_terminate(tire);
        tnc_api_simulation_terminate(simulation);
        return;
    }
    const double dx = road.x1 - road.x0;
    const double dy = road.y1 - road.y0;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double c = dx / length;
    const double s = dy / length;
    const double speed = 20.0;
    // orientation column by column: the wheel's x along the path, y to its left, z up
    double input[21] = {0.0, road.x0, road.y0, 0.29, speed, 0.0, 0.0, 0.0, speed * 0.97 / 0.305, 0.0, c,
                        s,   0.0,     -s,      c,    0.0,   0.0, 0.0, 1.0, 0.0,                  0.0};
    double travelled = 0.0;
    bench_api::time_updates(state, tire, input, [&](double *in) {
        travelled = std::fmod(travelled + speed * 0.001, length);
        in[1] = road.x0 + c * travelled;
        in[2] = road.y0 + s * travelled;
    });
    tnc_api_tire_terminate(tire);
    tnc_api_simulation_terminate(simulation);
}

void BM_EnvelopingUpdateFlatRoad(benchmark::State &state)
{
    enveloping_update(state, road_path{11504, nullptr, 0.0, 0.0, 10.0, 0.0});
}

void BM_EnvelopingUpdatePlankRoad(benchmark::State &state)
{
    // over the plank of rdf_plank.rdf (5 m to 5.5 m) and back onto the plane
    enveloping_update(state, road_path{21504, "rdf_plank.rdf", 4.0, 0.0, 6.5, 0.0});
}

void BM_EnvelopingUpdateBelgianBlock(benchmark::State &state)
{
    // along the first metres of the road: without a modifier block the data set is moved so that
    // its start lies at the origin, heading along x
    enveloping_update(state, road_path{21504, "crg/crg-bin/belgian_block.crg", 1.0, 0.0, 9.0, 0.0});
}

BENCHMARK(BM_EnvelopingUpdateFlatRoad);
BENCHMARK(BM_EnvelopingUpdatePlankRoad);
BENCHMARK(BM_EnvelopingUpdateBelgianBlock);

} // namespace

BENCHMARK_MAIN();
