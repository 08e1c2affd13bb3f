// Height queries on the binary cobblestone road: one crgEvalxy2z per step of a wheel path along
// the road (1 mm apart, weaving across it), as a tyre's contact points ask for them; and per border
// mode on the road, beside it and past its end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

int quiet(int, char *)
{
    return 0;
}

// Loads the road once for all runs; its contact point follows the path.
struct road {
    int id = 0;
    int cp = -1;
    road()
    {
        crgMsgSetCallback(quiet);
        const std::string path = std::string(TNC_BENCH_DATA_DIR) + "/crg/crg-bin/belgian_block.crg";
        id = crgLoaderReadFile(path.c_str());
        if (id > 0) {
            crgDataSetModifiersApply(id);
            cp = crgContactPointCreate(id);
        }
    }
};

const road &the_road()
{
    static road r;
    return r;
}

// => points of the path: along the whole road (10 m, 1 mm apart), weaving 1.2 m to either side
// of its reference line
std::vector<std::pair<double, double>> path_points()
{
    std::vector<std::pair<double, double>> points;
    const crg_data_set *ds = crg_data_set_find(the_road().id);
    if (ds == nullptr) {
        return points;
    }
    for (int k = 0; k < 10000; ++k) {
        const double s = k * 1e-3;
        double x = 0.0;
        double y = 0.0;
        double heading = 0.0;
        crg_eval_uv2xy(ds, ds->u_first + s, 1.2 * std::sin(s), &x, &y, &heading);
        points.push_back({x, y});
    }
    return points;
}

void BM_CrgEvalAlongPath(benchmark::State &state)
{
    const road &r = the_road();
    if (r.cp < 0) {
        state.SkipWithError("belgian_block.crg did not load");
        return;
    }
    const std::vector<std::pair<double, double>> points = path_points();
    size_t k = 0;
    double z = 0.0;
    for (auto _ : state) {
        const auto &p = points[k];
        benchmark::DoNotOptimize(crgEvalxy2z(r.cp, p.first, p.second, &z));
        benchmark::DoNotOptimize(z);
        k = k + 1 < points.size() ? k + 1 : 0;
    }
}
BENCHMARK(BM_CrgEvalAlongPath);

// The same points in random order: every query searches from scratch.
void BM_CrgEvalScattered(benchmark::State &state)
{
    const road &r = the_road();
    if (r.cp < 0) {
        state.SkipWithError("belgian_block.crg did not load");
        return;
    }
    std::vector<std::pair<double, double>> points = path_points();
    for (size_t k = 0; k < points.size(); ++k) {
        std::swap(points[k], points[(k * 7919) % points.size()]);
    }
    size_t k = 0;
    double z = 0.0;
    for (auto _ : state) {
        const auto &p = points[k];
        benchmark::DoNotOptimize(crgEvalxy2z(r.cp, p.first, p.second, &z));
        k = k + 1 < points.size() ? k + 1 : 0;
    }
}
BENCHMARK(BM_CrgEvalScattered);

// contact point, point, z => one query (the only code a callgrind run with
// --toggle-collect='*queried_once*' counts; instructions per query = total / calls)
[[gnu::noinline]] int queried_once(int cp, const std::pair<double, double> &p, double *z)
{
    const int status = crgEvalxy2z(cp, p.first, p.second, z);
    // used here, so that the call stays a call (a tail jump would leave the counted function)
    benchmark::DoNotOptimize(*z);
    return status;
}

// Queries along a path of points 1 mm apart in one border mode (both directions): on the road
// (place 0), 3 m beside its left edge (1), past its end (2). The road is curved (radius about
// 28 m), so the path follows the reference line at a fixed v.
void BM_CrgEvalBorderMode(benchmark::State &state)
{
    const road &r = the_road();
    if (r.cp < 0) {
        state.SkipWithError("belgian_block.crg did not load");
        return;
    }
    const crg_data_set *ds = crg_data_set_find(r.id);
    const int cp = crgContactPointCreate(r.id);
    crg_contact_point *point = crg_contact_point_find(cp);
    point->options.border_mode_u = static_cast<int>(state.range(0));
    point->options.border_mode_v = static_cast<int>(state.range(0));
    const int place = static_cast<int>(state.range(1));
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 8000; ++k) {
        const double along = place == 2 ? 10.5 + k * 1e-3 : 1.0 + k * 1e-3;
        const double beside = place == 1 ? 4.7 : 0.3;
        double x = 0.0;
        double y = 0.0;
        double heading = 0.0;
        crg_eval_uv2xy(ds, ds->u_first + along, beside, &x, &y, &heading);
        points.push_back({x, y});
    }
    size_t k = 0;
    double z = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queried_once(cp, points[k], &z));
        k = k + 1 < points.size() ? k + 1 : 0;
    }
    crgContactPointDelete(cp);
}
BENCHMARK(BM_CrgEvalBorderMode)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}});

} // namespace

BENCHMARK_MAIN();
