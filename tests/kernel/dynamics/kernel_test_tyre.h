// A whole kernel on the flat road for the dynamics tests: a tyre read from the test data, the
// kernel record initialised as the platform does, and wheel inputs for straight rolling.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_initialise.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/solver/tnc_solver.h"

namespace kernel_test {

// The kernel record, zero-filled like the interface allocates it.
struct platform_data_deleter {
    void operator()(tnc_platform_data *p) const
    {
        tnc_terminate(p);
        std::free(p);
    }
};
using platform_data_ptr = std::unique_ptr<tnc_platform_data, platform_data_deleter>;

inline platform_data_ptr make_platform_data()
{
    return platform_data_ptr(static_cast<tnc_platform_data *>(std::calloc(1, sizeof(tnc_platform_data))));
}

// file name in the test data => the record read and completed by the tyre-data check, as the
// platform initialisation leaves it before the kernel is set up
inline bool read_tyre(const char *file_name, tnc_tyre_properties *p_tyre)
{
    const std::string path = std::string(TNC_TEST_DATA_DIR) + "/" + file_name;
    if (tnc_parser_read_from_tir_file(path.c_str(), p_tyre) != 0) {
        return false;
    }
    return tnc_check_tyre_data(p_tyre) == 0;
}

// use-mode digits => the decoded mode record
inline void set_mode(tnc_simulation_mode *p_mode, int dynamics_mode, int contact_method = 1, int road_type = 1,
                     int external_solver = 0)
{
    p_mode->tyre_side = 1;
    p_mode->dynamics_mode = dynamics_mode;
    p_mode->slip_mode = 2;
    p_mode->components_mode = 4;
    p_mode->contact_method = contact_method;
    p_mode->road_type = road_type;
    p_mode->external_solver = external_solver;
}

// platform data => tnc_initialise on its own records
inline int initialise(tnc_platform_data *p)
{
    return tnc_initialise(&p->simulation_mode, &p->tyre_properties, &p->transient_system, &p->solver_method,
                          &p->road, nullptr, &p->vertical_load_module, &p->contact, &p->temperature);
}

// speed, centre height, longitudinal slip => an upright wheel rolling along x on the flat road
inline tnc_wheel_input rolling_wheel(double speed, double height, double slip, double radius = 0.305)
{
    tnc_wheel_input input;
    std::memset(&input, 0, sizeof input);
    input.is_set = 1;
    input.position = {0.0, 0.0, height};
    input.orientation.m[0] = input.orientation.m[4] = input.orientation.m[8] = 1.0;
    input.velocity = {speed, 0.0, 0.0};
    input.angular_velocity = {0.0, speed * (1.0 + slip) / radius, 0.0};
    return input;
}

// platform data, input, time => one update as the platform runs it with the internal solver
inline int update_internal(tnc_platform_data *p, const tnc_wheel_input &input, double time)
{
    tnc_result_structure result;
    tnc_initialize_result_structure(&result, time);
    result.transient_system = p->transient_system;
    const int status = tnc_update_with_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                       &p->solver_method, p->vertical_load_module, p->contact,
                                                       p->temperature, &p->wheel_force, &p->wheel_moment, &result,
                                                       &p->output_data);
    p->transient_system = result.transient_system;
    return status;
}

} // namespace kernel_test
