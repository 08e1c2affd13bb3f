// One mode-1 (steady-state) kernel update with the enveloping contact and the default ellipse
// set-up, the tyre rolling 20 mm per update to and fro across a 20 mm plank of a kernel-level
// road (a road of our own behind the road interface, so the measurement does not depend on a road
// file reader). The smooth-road contact on the same road for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_initialise.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/road/tnc_road.h"
#include "kernel/solver/tnc_solver.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// file name => its path in the test data directory next to this source
std::string data_file(const char *name)
{
    std::string here = __FILE__;
    here = here.substr(0, here.find_last_of('/'));
    return here + "/../tests/data/" + name;
}

// road, contour => height 0.02 on x in [5, 5.5), friction 1, no curvature
int plank_evaluate(tnc_road *, tnc_road_contour *p_contour)
{
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point &p = p_contour->road_contour_points[i];
        p.height = (p.x >= 5.0 && p.x < 5.5) ? 0.02 : 0.0;
        p.mu_x = 1.0;
        p.mu_y = 1.0;
        p.curvature = 0.0;
    }
    return 0;
}

void plank_update(benchmark::State &state, int contact_method)
{
    tnc_platform_data *p = static_cast<tnc_platform_data *>(std::calloc(1, sizeof(tnc_platform_data)));
    const std::string file = data_file("tyre_car_fittyp62.tir");
    tnc_tyre_properties &tyre = p->tyre_properties;
    if (tnc_parser_read_from_tir_file(file.c_str(), &tyre) != 0) {
        state.SkipWithError("tyre file not read");
        std::free(p);
        return;
    }
    // the default ellipse set-up of the property table
    tyre.contact.ROAD_INCREMENT = 0.001;
    tyre.contact.ELLIPS_SHIFT = 0.83;
    tyre.contact.ELLIPS_LENGTH = 1.3;
    tyre.contact.ELLIPS_HEIGHT = 1.0;
    tyre.contact.ELLIPS_ORDER = 1.5;
    tyre.contact.ELLIPS_MAX_STEP = 0.05;
    tyre.contact.ELLIPS_NWIDTH = 10;
    tyre.contact.ELLIPS_NLENGTH = 10;
    tnc_check_tyre_data(&tyre);
    tnc_simulation_mode &mode = p->simulation_mode;
    mode.tyre_side = 1;
    mode.dynamics_mode = TNC_DYNAMICS_MODE_STEADY_STATE;
    mode.slip_mode = 2;
    mode.components_mode = 4;
    mode.contact_method = contact_method;
    mode.road_type = TNC_ROAD_TYPE_FLAT;
    if (tnc_initialise(&mode, &tyre, &p->transient_system, &p->solver_method, &p->road, nullptr,
                       &p->vertical_load_module, &p->contact, &p->temperature) != 0) {
        state.SkipWithError("kernel not initialised");
        std::free(p);
        return;
    }
    tnc_road plank;
    std::memcpy(&plank, p->road, sizeof(plank));
    plank.evaluate = plank.evaluate_height = plank.evaluate_friction = plank.evaluate_curvature_external =
        plank_evaluate;
    p->contact->road = &plank;

    tnc_wheel_input input;
    std::memset(&input, 0, sizeof(input));
    input.is_set = 1;
    input.position = {4.0, 0.0, 0.29};
    input.orientation.m[0] = input.orientation.m[4] = input.orientation.m[8] = 1.0;
    input.velocity = {20.0, 0.0, 0.0};
    input.angular_velocity = {0.0, 20.0 * 0.97 / 0.305, 0.0};
    double time = 0.0;
    double travelled = 0.0;
    for (auto _ : state) {
        time += 0.001;
        travelled = std::fmod(travelled + 0.02, 2.5);
        input.position.x = 4.0 + travelled;
        tnc_result_structure result;
        tnc_initialize_result_structure(&result, time);
        result.transient_system = p->transient_system;
        benchmark::DoNotOptimize(tnc_update_with_internal_solver(&mode, &tyre, &input, &p->solver_method,
                                                                 p->vertical_load_module, p->contact,
                                                                 p->temperature, &p->wheel_force, &p->wheel_moment,
                                                                 &result, &p->output_data));
        p->transient_system = result.transient_system;
        benchmark::DoNotOptimize(p->wheel_force.z);
    }
    tnc_terminate(p);
    std::free(p);
}

void BM_KernelUpdateEnvelopingPlank(benchmark::State &state)
{
    plank_update(state, TNC_CONTACT_METHOD_ENVELOPING);
}

void BM_KernelUpdateSmoothRoadPlank(benchmark::State &state)
{
    plank_update(state, TNC_CONTACT_METHOD_SMOOTH_ROAD);
}

BENCHMARK(BM_KernelUpdateEnvelopingPlank);
BENCHMARK(BM_KernelUpdateSmoothRoadPlank);

} // namespace

BENCHMARK_MAIN();
