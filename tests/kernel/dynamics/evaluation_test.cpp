// Whole evaluations of a car tyre rolling on the flat road in the steady-state and the
// transient linear dynamics modes, with the internal and the external solver.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include <string>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_rigid_ring_statics.h"
#include "kernel/solver/tnc_solver.h"
#include "kernel_test_tyre.h"
#include "support/log_capture.h"

// Counts every C++ allocation of the process while armed; the evaluation must make none.
namespace {
std::atomic<bool> g_count_allocations{false};
std::atomic<long> g_allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    if (g_count_allocations.load()) {
        ++g_allocations;
    }
    void *p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using kernel_test::make_platform_data;
using kernel_test::rolling_wheel;
using kernel_test::update_internal;

constexpr double kHeight = 0.295; // about 19 mm deflection: near the nominal load

class TyreOnFlatRoad : public ::testing::Test {
protected:
    kernel_test::platform_data_ptr make(int dynamics_mode, int external_solver = 0)
    {
        kernel_test::platform_data_ptr data = make_platform_data();
        EXPECT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
        kernel_test::set_mode(&data->simulation_mode, dynamics_mode, 1, 1, external_solver);
        EXPECT_EQ(kernel_test::initialise(data.get()), 0);
        return data;
    }

    // platform data, input, time => one update with no equations: a single evaluation
    static int update_without_solver(tnc_platform_data *p, const tnc_wheel_input &input, double time)
    {
        tnc_result_structure result;
        tnc_initialize_result_structure(&result, time);
        return tnc_update_without_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                  p->vertical_load_module, p->contact, p->temperature,
                                                  &p->wheel_force, &p->wheel_moment, &result, &p->output_data);
    }
};

TEST_F(TyreOnFlatRoad, SteadyStateRollingCarriesTheLoadAndBrakes)
{
    kernel_test::platform_data_ptr data = make(1);
    ASSERT_EQ(update_without_solver(data.get(), rolling_wheel(20.0, kHeight, -0.05), 0.0), 0);
    const tnc_output_data &out = data->output_data;
    EXPECT_GT(out.values[TNC_OUTPUT_FZ], 2000.0);
    EXPECT_LT(out.values[TNC_OUTPUT_FZ], 8000.0);
    EXPECT_LT(out.values[TNC_OUTPUT_FX], -1000.0); // braking slip: a braking force at once
    EXPECT_NEAR(out.values[TNC_OUTPUT_LONGITUDINAL_SLIP], -0.05, 0.01);
    EXPECT_NEAR(out.values[TNC_OUTPUT_VCX], 20.0, 1e-9);
    // the wheel-centre force carries the load upwards in the carrier frame
    EXPECT_NEAR(data->wheel_force.z, out.values[TNC_OUTPUT_FZ], 1e-6 * out.values[TNC_OUTPUT_FZ]);
    EXPECT_NEAR(data->wheel_force.x, out.values[TNC_OUTPUT_FX], 1e-9 * std::fabs(out.values[TNC_OUTPUT_FX]));
    // steady state: no relaxation lengths, an upright belt frame
    EXPECT_EQ(out.values[TNC_OUTPUT_RELAXATION_LENGTH_LON], 0.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_RELAXATION_LENGTH_LAT], 0.0);
    const double belt[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(out.values[TNC_OUTPUT_BELT_CENTER_X + i], belt[i]) << i;
    }
    for (int i = 24; i <= 27; ++i) {
        EXPECT_EQ(out.values[i], 0.0);
    }
    EXPECT_EQ(out.values[TNC_OUTPUT_INFLATION_PRESSURE], 220000.0);
    EXPECT_NEAR(out.values[TNC_OUTPUT_ROAD_NORMAL_Z], 1.0, 1e-12);
}

TEST_F(TyreOnFlatRoad, TransientLinearSlipBuildsUpToTheSteadyStateForce)
{
    kernel_test::platform_data_ptr steady = make(1);
    kernel_test::platform_data_ptr transient = make(2);
    const tnc_wheel_input input = rolling_wheel(15.0, kHeight, -0.04);
    ASSERT_EQ(update_without_solver(steady.get(), input, 0.0), 0);
    const double fx_steady = steady->output_data.values[TNC_OUTPUT_FX];

    ASSERT_EQ(update_internal(transient.get(), input, 0.0), 0);
    // the slip state starts at zero: hardly any force in the first millisecond
    EXPECT_LT(std::fabs(transient->output_data.values[TNC_OUTPUT_FX]), 0.2 * std::fabs(fx_steady));
    const double sigma = transient->output_data.values[TNC_OUTPUT_RELAXATION_LENGTH_LON];
    EXPECT_GT(sigma, 0.01);
    EXPECT_LT(sigma, 1.0);

    // after rolling many relaxation lengths the force is the steady-state one
    const double settle_time = 30.0 * sigma / 15.0;
    ASSERT_EQ(update_internal(transient.get(), input, settle_time), 0);
    EXPECT_NEAR(transient->output_data.values[TNC_OUTPUT_FX], fx_steady, 1e-3 * std::fabs(fx_steady));
    EXPECT_NEAR(transient->output_data.values[TNC_OUTPUT_SLIP_ANGLE], 0.0, 1e-12);
    EXPECT_EQ(transient->transient_system.lastStepIndex,
              static_cast<int>(std::trunc(1000.0 * (settle_time + 1e-5))));
}

TEST_F(TyreOnFlatRoad, AWheelInTheAirHasNoForceAndItsStatesDecay)
{
    kernel_test::platform_data_ptr data = make(2);
    const tnc_wheel_input on_road = rolling_wheel(15.0, kHeight, 0.05);
    ASSERT_EQ(update_internal(data.get(), on_road, 0.2), 0);
    const double u = data->transient_system.odes[TNC_COMPONENT_ODE_SLIP_STATE_LON].value;
    ASSERT_GT(std::fabs(u), 0.0);

    const tnc_wheel_input flying = rolling_wheel(15.0, 1.0, 0.05);
    ASSERT_EQ(update_internal(data.get(), flying, 0.25), 0);
    const tnc_output_data &out = data->output_data;
    EXPECT_EQ(out.values[TNC_OUTPUT_FZ], 0.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_FX], 0.0);
    EXPECT_EQ(out.values[TNC_OUTPUT_FY], 0.0);
    EXPECT_EQ(data->wheel_force.z, 0.0);
    // decay with 30 1/s over 50 ms
    EXPECT_NEAR(data->transient_system.odes[TNC_COMPONENT_ODE_SLIP_STATE_LON].value / u, std::exp(-30.0 * 0.05),
                1e-6);
}

TEST_F(TyreOnFlatRoad, ExternalSolverPathAgreesWithTheInternalSolver)
{
    kernel_test::platform_data_ptr internal = make(2, 0);
    kernel_test::platform_data_ptr external = make(2, 1);
    const tnc_wheel_input input = rolling_wheel(12.0, kHeight, -0.03);
    tnc_solver_method method;
    tnc_set_solver_method(&method);
    const int first = external->transient_system.firstOde;
    const int end = external->transient_system.endOde;

    for (int step = 0; step < 25; ++step) {
        const double time = 0.001 * step;
        ASSERT_EQ(update_internal(internal.get(), input, time), 0);

        // the host's classical Runge-Kutta step on single evaluations
        double y[TNC_NUMBER_OF_ODES];
        double k[4][TNC_NUMBER_OF_ODES];
        for (int id = first; id < end; ++id) {
            y[id] = external->transient_system.odes[id].value;
        }
        for (int s = 0; s < 4; ++s) {
            tnc_result_structure result;
            tnc_initialize_result_structure(&result, time);
            result.transient_system = external->transient_system;
            for (int id = first; id < end; ++id) {
                result.transient_system.odes[id].value =
                    s == 0 ? y[id] : y[id] + method.step_size * method.a[s - 1] * k[s - 1][id];
            }
            ASSERT_EQ(tnc_update_without_internal_solver(&external->simulation_mode, &external->tyre_properties,
                                                         &input, external->vertical_load_module, external->contact,
                                                         external->temperature, &external->wheel_force,
                                                         &external->wheel_moment, &result, &external->output_data),
                      0);
            for (int id = first; id < end; ++id) {
                k[s][id] = result.transient_system.odes[id].derivative;
            }
        }
        for (int id = first; id < end; ++id) {
            const double slope = method.b[0] * k[0][id] + method.b[1] * k[1][id] + method.b[2] * k[2][id] +
                                 method.b[3] * k[3][id];
            external->transient_system.odes[id].value = y[id] + method.step_size * slope;
        }
    }
    for (int id = first; id < end; ++id) {
        EXPECT_NEAR(external->transient_system.odes[id].value, internal->transient_system.odes[id].value,
                    1e-12 + 1e-12 * std::fabs(internal->transient_system.odes[id].value))
            << "equation " << id;
    }
    EXPECT_NE(internal->transient_system.odes[TNC_COMPONENT_ODE_SLIP_STATE_LON].value, 0.0);
}

// Leaves a stack region full of NaN bit patterns behind, where the next call's frames will lie.
__attribute__((noinline)) void poison_stack()
{
    volatile unsigned char garbage[64 * 1024];
    for (size_t i = 0; i < sizeof garbage; ++i) {
        garbage[i] = 0xFF;
    }
}

TEST_F(TyreOnFlatRoad, PerEvaluationRecordsStartFromZero)
{
    const tnc_wheel_input input = rolling_wheel(18.0, kHeight, 0.02);
    kernel_test::platform_data_ptr clean = make(2);
    kernel_test::platform_data_ptr poisoned = make(2);
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(update_internal(clean.get(), input, 0.001 * step), 0);
        poison_stack();
        ASSERT_EQ(update_internal(poisoned.get(), input, 0.001 * step), 0);
    }
    EXPECT_EQ(std::memcmp(&clean->output_data, &poisoned->output_data, sizeof(tnc_output_data)), 0);
    EXPECT_EQ(std::memcmp(&clean->transient_system, &poisoned->transient_system, sizeof(tnc_transient_system)), 0);
    for (double v : clean->output_data.values) {
        EXPECT_TRUE(std::isfinite(v));
    }

    // the result record is zero-filled with its time
    tnc_result_structure result;
    std::memset(&result, 0xFF, sizeof result);
    ASSERT_EQ(tnc_initialize_result_structure(&result, 2.5), 0);
    EXPECT_EQ(result.time, 2.5);
    tnc_result_structure zero;
    std::memset(&zero, 0, sizeof zero);
    zero.time = 2.5;
    EXPECT_EQ(std::memcmp(&result, &zero, sizeof result), 0);

    // a single evaluation equals a major step on an explicitly zero-filled step data record
    kernel_test::platform_data_ptr a = make(1);
    kernel_test::platform_data_ptr b = make(1);
    tnc_result_structure ra;
    tnc_result_structure rb;
    tnc_initialize_result_structure(&ra, 0.0);
    tnc_initialize_result_structure(&rb, 0.0);
    poison_stack();
    ASSERT_EQ(tnc_solver_evaluate_tyre_model(&a->simulation_mode, &a->tyre_properties, &input,
                                             a->vertical_load_module, a->contact, a->temperature, &ra,
                                             &a->output_data),
              0);
    tnc_step_data step;
    std::memset(&step, 0, sizeof step);
    ASSERT_EQ(tnc_update_on_major_timestep(&b->simulation_mode, &b->tyre_properties, &input,
                                           b->vertical_load_module, b->contact, b->temperature, &step, &rb,
                                           &b->output_data),
              0);
    EXPECT_EQ(std::memcmp(&a->output_data, &b->output_data, sizeof(tnc_output_data)), 0);
    EXPECT_EQ(std::memcmp(&ra.tyre_loads, &rb.tyre_loads, sizeof ra.tyre_loads), 0);
}

TEST_F(TyreOnFlatRoad, AnEvaluationStepAllocatesNothing)
{
    for (int dynamics_mode : {1, 2}) {
        kernel_test::platform_data_ptr data = make(dynamics_mode);
        const tnc_wheel_input input = rolling_wheel(10.0, kHeight, 0.03);
        ASSERT_EQ(update_internal(data.get(), input, 0.0), 0); // warm-up
        tnc_memory_fail_after(0);
        g_allocations = 0;
        g_count_allocations = true;
        int status = 0;
        for (int step = 1; step <= 20; ++step) {
            status |= update_internal(data.get(), input, 0.001 * step);
            status |= update_without_solver(data.get(), input, 0.001 * step);
        }
        g_count_allocations = false;
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(refused, 0) << "dynamics mode " << dynamics_mode;
        EXPECT_EQ(g_allocations.load(), 0) << "dynamics mode " << dynamics_mode;
    }
}

TEST_F(TyreOnFlatRoad, TimeGoingBackwardsIsReportedAndTheOutputsStand)
{
    tnc_test::log_capture log;
    kernel_test::platform_data_ptr data = make(2);
    const tnc_wheel_input input = rolling_wheel(10.0, kHeight, 0.03);
    ASSERT_EQ(update_internal(data.get(), input, 0.005), 0);
    const tnc_output_data before = data->output_data;
    EXPECT_EQ(update_internal(data.get(), input, 0.003), TNC_SOLVER_REFUSED);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Simulation time is going backwards"));
    EXPECT_EQ(std::memcmp(&before, &data->output_data, sizeof before), 0);
}

} // namespace

namespace {

// A whole tyre stepped by the Runge-Kutta stages on records that start as a NaN pattern or as
// zeros: the stage records are filled only where a stage reads them, so both give the same bits.

// dynamics mode, byte the stage records start with => the outputs, loads and equations of a run
// of steps with changing slip, one vector of doubles
std::vector<double> run_rk4_steps(int dynamics_mode, unsigned char stage_fill)
{
    kernel_test::platform_data_ptr data = kernel_test::make_platform_data();
    tnc_platform_data *p = data.get();
    EXPECT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &p->tyre_properties));
    kernel_test::set_mode(&p->simulation_mode, dynamics_mode);
    EXPECT_EQ(kernel_test::initialise(p), 0);
    std::vector<double> trace;
    for (int step = 0; step < 40; ++step) {
        const double slip = step < 20 ? -0.01 * step : 0.05;
        const tnc_wheel_input input = kernel_test::rolling_wheel(20.0, 0.295, slip);
        tnc_result_structure result;
        tnc_initialize_result_structure(&result, 0.001 * step);
        result.transient_system = p->transient_system;
        tnc_result_structure stages[3];
        std::memset(stages, stage_fill, sizeof stages);
        tnc_initialize_stages_rk4(&result, 3, stages);
        tnc_determine_state_derivative_rk4(&p->solver_method, &p->simulation_mode, &p->tyre_properties, &input,
                                           p->vertical_load_module, p->contact, p->temperature, &result, stages,
                                           &p->output_data);
        tnc_determine_new_state_rk4(&p->solver_method, &result, stages);
        tnc_transfer_stages_to_result_rk4(stages, &result);
        p->transient_system = result.transient_system;
        trace.insert(trace.end(), p->output_data.values, p->output_data.values + TNC_OUTPUT_DATA_SIZE);
        const TNC_VECTOR loads[] = {result.tyre_loads.wheel_force, result.tyre_loads.wheel_moment};
        for (const TNC_VECTOR &v : loads) {
            trace.insert(trace.end(), {v.x, v.y, v.z});
        }
        for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
            trace.insert(trace.end(), {result.transient_system.odes[id].value,
                                       result.transient_system.odes[id].derivative});
        }
    }
    return trace;
}

class PoisonedStages : public ::testing::TestWithParam<int> {};

TEST_P(PoisonedStages, GiveTheBitsOfZeroFilledStages)
{
    const std::vector<double> zeroed = run_rk4_steps(GetParam(), 0x00);
    const std::vector<double> poisoned = run_rk4_steps(GetParam(), 0xFF);
    ASSERT_EQ(zeroed.size(), poisoned.size());
    // Slots outside the active range hold NaN in both runs: compare bits, not values.
    EXPECT_EQ(std::memcmp(zeroed.data(), poisoned.data(), zeroed.size() * sizeof(double)), 0);
}

// dynamics mode => test name
std::string dynamics_mode_name(const ::testing::TestParamInfo<int> &info)
{
    static const char *const names[] = {"transient_linear", "transient_non_linear", "rigid_ring"};
    return names[info.param - 2];
}

INSTANTIATE_TEST_SUITE_P(Modes, PoisonedStages, ::testing::Values(2, 3, 4), dynamics_mode_name);

} // namespace

namespace {

// byte the result record starts with => outputs and wheel loads of steady-state updates with
// changing slip on a result set up without equations
std::vector<double> run_steady_state(unsigned char slot_fill)
{
    kernel_test::platform_data_ptr data = kernel_test::make_platform_data();
    tnc_platform_data *p = data.get();
    EXPECT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &p->tyre_properties));
    kernel_test::set_mode(&p->simulation_mode, 1);
    EXPECT_EQ(kernel_test::initialise(p), 0);
    std::vector<double> trace;
    for (int step = 0; step < 20; ++step) {
        tnc_result_structure result;
        std::memset(&result, slot_fill, sizeof result);
        tnc_initialize_result_structure_without_equations(&result, 0.001 * step);
        const tnc_wheel_input input = kernel_test::rolling_wheel(20.0, 0.295, -0.01 * step);
        EXPECT_EQ(tnc_update_without_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                     p->vertical_load_module, p->contact, p->temperature,
                                                     &p->wheel_force, &p->wheel_moment, &result, &p->output_data),
                  0);
        trace.insert(trace.end(), p->output_data.values, p->output_data.values + TNC_OUTPUT_DATA_SIZE);
        trace.insert(trace.end(), {p->wheel_force.x, p->wheel_force.y, p->wheel_force.z, p->wheel_moment.x,
                                   p->wheel_moment.y, p->wheel_moment.z});
    }
    return trace;
}

// The steady state reads no equation slot: slots started as a NaN pattern give the bits of zeros.
TEST(PoisonedEquationSlots, SteadyStateGivesTheBitsOfZeroFilledSlots)
{
    const std::vector<double> zeroed = run_steady_state(0x00);
    const std::vector<double> poisoned = run_steady_state(0xFF);
    ASSERT_EQ(zeroed.size(), poisoned.size());
    EXPECT_EQ(std::memcmp(zeroed.data(), poisoned.data(), zeroed.size() * sizeof(double)), 0);
}

} // namespace

namespace {

// The per-evaluation records (step data, transient and force-model coefficients) are filled only
// where an evaluation reads them. Runs whose records start as NaN or other garbage patterns give
// the bits of runs whose records start at zero, upright and with the spin axis along the road
// normal, where no road-aligned frame can be formed and the evaluation reports no contact.

struct poison_case {
    int dynamics_mode;
    int on_its_side;    // 1: spin axis along the road normal
    int contact_method; // 1 smooth road, 3 moving road, 5 enveloping
};

// case, step => the wheel input of that step: changing slip, upright or on its side
tnc_wheel_input poison_case_input(const poison_case &c, int step)
{
    tnc_wheel_input input = kernel_test::rolling_wheel(20.0, 0.295, step < 10 ? -0.01 * step : 0.04);
    if (c.on_its_side) {
        // rotated a quarter turn about the heading: rows (1 0 0), (0 0 -1), (0 1 0)
        input.orientation = TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 1.0, 0.0}};
    }
    return input;
}

// case => platform data read and initialised for it
kernel_test::platform_data_ptr make_poison_case(const poison_case &c)
{
    kernel_test::platform_data_ptr data = kernel_test::make_platform_data();
    EXPECT_TRUE(kernel_test::read_tyre("tyre_car_fittyp61.tir", &data->tyre_properties));
    kernel_test::set_mode(&data->simulation_mode, c.dynamics_mode, c.contact_method);
    EXPECT_EQ(kernel_test::initialise(data.get()), 0);
    return data;
}

// platform data, result, trace => outputs, wheel loads and the active equations appended
void append_trace(const tnc_platform_data *p, const tnc_result_structure &result, std::vector<double> *p_trace)
{
    p_trace->insert(p_trace->end(), p->output_data.values, p->output_data.values + TNC_OUTPUT_DATA_SIZE);
    const TNC_VECTOR loads[] = {result.tyre_loads.wheel_force, result.tyre_loads.wheel_moment};
    for (const TNC_VECTOR &v : loads) {
        p_trace->insert(p_trace->end(), {v.x, v.y, v.z});
    }
    for (int id = result.transient_system.firstOde; id < result.transient_system.endOde; ++id) {
        p_trace->insert(p_trace->end(),
                        {result.transient_system.odes[id].value, result.transient_system.odes[id].derivative});
    }
}

// Leaves a stack region holding the byte, where the next call's frames and records will lie.
__attribute__((noinline)) void fill_stack(unsigned char byte)
{
    volatile unsigned char region[64 * 1024];
    for (size_t i = 0; i < sizeof region; ++i) {
        region[i] = byte;
    }
}

// case, byte => trace of whole updates, each made on a stack left holding the byte
std::vector<double> run_updates_on_filled_stack(const poison_case &c, unsigned char byte)
{
    kernel_test::platform_data_ptr data = make_poison_case(c);
    tnc_platform_data *p = data.get();
    std::vector<double> trace;
    for (int step = 0; step < 20; ++step) {
        const tnc_wheel_input input = poison_case_input(c, step);
        tnc_result_structure result;
        // A solver runs unless the steady state meets a contact without equations of its own.
        if (c.dynamics_mode == 1 && c.contact_method != 5) {
            tnc_initialize_result_structure_without_equations(&result, 0.001 * step);
            fill_stack(byte);
            (void)tnc_update_without_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                     p->vertical_load_module, p->contact, p->temperature,
                                                     &p->wheel_force, &p->wheel_moment, &result, &p->output_data);
        } else {
            tnc_initialize_result_structure(&result, 0.001 * step);
            result.transient_system = p->transient_system;
            fill_stack(byte);
            (void)tnc_update_with_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                  &p->solver_method, p->vertical_load_module, p->contact,
                                                  p->temperature, &p->wheel_force, &p->wheel_moment, &result,
                                                  &p->output_data);
            p->transient_system = result.transient_system;
        }
        append_trace(p, result, &trace);
    }
    return trace;
}

// case, byte => trace of major steps, each on a step data record filled with the byte and then
// started as the solver starts it
std::vector<double> run_major_steps_on_filled_step_data(const poison_case &c, unsigned char byte)
{
    kernel_test::platform_data_ptr data = make_poison_case(c);
    tnc_platform_data *p = data.get();
    std::vector<double> trace;
    for (int step = 0; step < 20; ++step) {
        const tnc_wheel_input input = poison_case_input(c, step);
        tnc_result_structure result;
        tnc_initialize_result_structure(&result, 0.001 * step);
        result.transient_system = p->transient_system;
        tnc_step_data step_data;
        std::memset(&step_data, byte, sizeof step_data);
        tnc_start_step_data(&step_data);
        (void)tnc_update_on_major_timestep(&p->simulation_mode, &p->tyre_properties, &input, p->vertical_load_module,
                                           p->contact, p->temperature, &step_data, &result, &p->output_data);
        append_trace(p, result, &trace);
    }
    return trace;
}

class PoisonedEvaluationRecords : public ::testing::TestWithParam<poison_case> {};

TEST_P(PoisonedEvaluationRecords, GiveTheBitsOfZeroFilledRecords)
{
    const std::vector<double> zero_stack = run_updates_on_filled_stack(GetParam(), 0x00);
    const std::vector<double> zero_step = run_major_steps_on_filled_step_data(GetParam(), 0x00);
    for (unsigned char byte : {0xFF, 0x7F, 0x55}) {
        const std::vector<double> stack = run_updates_on_filled_stack(GetParam(), byte);
        const std::vector<double> step = run_major_steps_on_filled_step_data(GetParam(), byte);
        ASSERT_EQ(zero_stack.size(), stack.size());
        ASSERT_EQ(zero_step.size(), step.size());
        // Slots outside the active range may hold NaN in both runs: compare bits, not values.
        EXPECT_EQ(std::memcmp(zero_stack.data(), stack.data(), stack.size() * sizeof(double)), 0) << int(byte);
        EXPECT_EQ(std::memcmp(zero_step.data(), step.data(), step.size() * sizeof(double)), 0) << int(byte);
    }
    // the upright runs carry the wheel on the road: a vertical wheel force at the last step. The
    // rigid ring's belt starts from zero states here, without its initial conditions, and carries
    // no load within these steps.
    if (!GetParam().on_its_side && GetParam().dynamics_mode != 4) {
        const size_t last_step = zero_stack.size() / 20 * 19;
        EXPECT_GT(zero_stack[last_step + TNC_OUTPUT_DATA_SIZE + 2], 1000.0);
    }
}

// case => test name
std::string poison_case_name(const ::testing::TestParamInfo<poison_case> &info)
{
    static const char *const names[] = {"steady_state", "transient_linear", "transient_non_linear", "rigid_ring"};
    static const char *const contacts[] = {"", "", "", "_moving_road", "", "_enveloping"};
    return std::string(names[info.param.dynamics_mode - 1]) + (info.param.on_its_side ? "_on_its_side" : "_upright") +
           contacts[info.param.contact_method];
}

INSTANTIATE_TEST_SUITE_P(Modes, PoisonedEvaluationRecords,
                         ::testing::Values(poison_case{1, 0, 1}, poison_case{2, 0, 1}, poison_case{3, 0, 1},
                                           poison_case{4, 0, 1}, poison_case{1, 1, 1}, poison_case{2, 1, 1},
                                           poison_case{4, 1, 1}, poison_case{1, 0, 3}, poison_case{1, 0, 5},
                                           poison_case{3, 0, 5}),
                         poison_case_name);

// The later Runge-Kutta stages of a step take the frame products of the rim velocity and, without a
// thermal model that steps in time, the scaling parameters from the first stage. Each stage must
// give the bits of a stage that forms them anew.

struct stage_reuse_case {
    const char *name;
    const char *tyre;
    int dynamics_mode;
    int contact_method;
    int quaternion_belt;
    double tv_model;
};

// case, stream => its name (the record has padding, which a byte dump would read)
void PrintTo(const stage_reuse_case &c, std::ostream *os)
{
    *os << c.name;
}

// step => a wheel with changing slip, slip angle and height
tnc_wheel_input stage_reuse_input(int step)
{
    tnc_wheel_input input = kernel_test::rolling_wheel(20.0, 0.29 + 0.002 * std::sin(0.7 * step), 0.004 * step);
    input.velocity.y = 0.3 * std::sin(0.3 * step);
    return input;
}

// case => platform data read and initialised for it
kernel_test::platform_data_ptr make_stage_reuse_case(const stage_reuse_case &c)
{
    kernel_test::platform_data_ptr data = kernel_test::make_platform_data();
    EXPECT_TRUE(kernel_test::read_tyre(c.tyre, &data->tyre_properties));
    data->tyre_properties.thermal_conditions.TV_MODEL = c.tv_model;
    kernel_test::set_mode(&data->simulation_mode, c.dynamics_mode, c.contact_method);
    data->simulation_mode.quaternion_belt = c.quaternion_belt;
    EXPECT_EQ(kernel_test::initialise(data.get()), 0);
    if (c.dynamics_mode == 4) {
        // the belt starts where the wheel is, so that it carries the load from the first step
        const tnc_wheel_input input = stage_reuse_input(0);
        EXPECT_EQ(tnc_initialize_rigid_ring(&data->simulation_mode, &input, &data->tyre_properties,
                                            &data->transient_system),
                  0);
    }
    return data;
}

// record, trace => the record's doubles appended
template <typename Record> void append_doubles(const Record &record, std::vector<double> *p_trace)
{
    static_assert(sizeof(Record) % sizeof(double) == 0, "a record of doubles");
    const double *p = reinterpret_cast<const double *>(&record);
    p_trace->insert(p_trace->end(), p, p + sizeof(Record) / sizeof(double));
}

// step, stage result, trace => what a stage formed appended: velocities, scalings, loads, derivatives
void append_stage(const tnc_step_data &step, const tnc_result_structure &stage, std::vector<double> *p_trace)
{
    append_doubles(step.wheel_velocities, p_trace);
    append_doubles(step.contact_patch_velocities, p_trace);
    append_doubles(step.scaling_parameters, p_trace);
    append_doubles(stage.tyre_loads.contact_force, p_trace);
    append_doubles(stage.tyre_loads.contact_moment, p_trace);
    for (int id = stage.transient_system.firstOde; id < stage.transient_system.endOde; ++id) {
        p_trace->insert(p_trace->end(),
                        {stage.transient_system.odes[id].value, stage.transient_system.odes[id].derivative});
    }
}

// platform data, input, time, reuse flag, trace => one Runge-Kutta step made stage by stage as the
// solver makes it, the later stages reusing the first stage's kinematics (1) or forming all anew (0);
// the vertical contact force of the first stage
double rk4_step_by_stages(tnc_platform_data *p, const tnc_wheel_input &input, double time, int reuse,
                        std::vector<double> *p_trace)
{
    tnc_result_structure result;
    tnc_initialize_result_structure(&result, time);
    result.transient_system = p->transient_system;
    tnc_result_structure stages[3];
    tnc_initialize_stages_rk4(&result, 3, stages);
    tnc_step_data step;
    std::memset(&step, 0, sizeof step);
    tnc_start_step_data(&step);
    (void)tnc_update_on_major_timestep(&p->simulation_mode, &p->tyre_properties, &input, p->vertical_load_module,
                                       p->contact, p->temperature, &step, &result, &p->output_data);
    append_stage(step, result, p_trace);
    step.reuses_first_stage_kinematics = reuse;
    const tnc_result_structure *p_previous = &result;
    for (int stage = 1; stage < 4; ++stage) {
        tnc_result_structure *p_stage = &stages[stage - 1];
        tnc_prepare_intermediate_state(stage, &p->solver_method, &result.transient_system,
                                       &p_previous->transient_system, &p_stage->transient_system);
        (void)tnc_update_tyre_dynamics(&p->simulation_mode, &p->tyre_properties, &input, p->vertical_load_module,
                                       p->contact, p->temperature, &step, p_stage, nullptr);
        append_stage(step, *p_stage, p_trace);
        p_previous = p_stage;
    }
    tnc_determine_new_state_rk4(&p->solver_method, &result, stages);
    tnc_transfer_stages_to_result_rk4(stages, &result);
    p->transient_system = result.transient_system;
    p_trace->insert(p_trace->end(), p->output_data.values, p->output_data.values + TNC_OUTPUT_DATA_SIZE);
    return result.tyre_loads.contact_force.z;
}

// platform data, input, time => one step of the solver itself
void rk4_step_of_solver(tnc_platform_data *p, const tnc_wheel_input &input, double time)
{
    tnc_result_structure result;
    tnc_initialize_result_structure(&result, time);
    result.transient_system = p->transient_system;
    (void)tnc_solver_rk4(&p->solver_method, &p->simulation_mode, &p->tyre_properties, &input,
                         p->vertical_load_module, p->contact, p->temperature, &result, &p->output_data);
    p->transient_system = result.transient_system;
}

class LaterRungeKuttaStages : public ::testing::TestWithParam<stage_reuse_case> {};

TEST_P(LaterRungeKuttaStages, GiveTheBitsOfStagesThatFormEverythingAnew)
{
    kernel_test::platform_data_ptr reusing = make_stage_reuse_case(GetParam());
    kernel_test::platform_data_ptr anew = make_stage_reuse_case(GetParam());
    std::vector<double> reuse_trace;
    std::vector<double> anew_trace;
    double last_load = 0.0;
    for (int step = 0; step < 40; ++step) {
        const tnc_wheel_input input = stage_reuse_input(step);
        rk4_step_by_stages(reusing.get(), input, 0.001 * step, 1, &reuse_trace);
        last_load = rk4_step_by_stages(anew.get(), input, 0.001 * step, 0, &anew_trace);
    }
    ASSERT_EQ(reuse_trace.size(), anew_trace.size());
    EXPECT_EQ(std::memcmp(reuse_trace.data(), anew_trace.data(), reuse_trace.size() * sizeof(double)), 0);
    // the wheel is loaded: the stages compare forces, not an empty contact
    EXPECT_GT(last_load, 1000.0);
}

TEST_P(LaterRungeKuttaStages, AreThoseTheSolverRuns)
{
    kernel_test::platform_data_ptr by_stages = make_stage_reuse_case(GetParam());
    kernel_test::platform_data_ptr solver = make_stage_reuse_case(GetParam());
    for (int step = 0; step < 40; ++step) {
        const tnc_wheel_input input = stage_reuse_input(step);
        std::vector<double> stage_trace;
        rk4_step_by_stages(by_stages.get(), input, 0.001 * step, 1, &stage_trace);
        rk4_step_of_solver(solver.get(), input, 0.001 * step);
        ASSERT_EQ(std::memcmp(&by_stages->transient_system, &solver->transient_system,
                              sizeof(tnc_transient_system)),
                  0)
            << step;
        ASSERT_EQ(std::memcmp(by_stages->output_data.values, solver->output_data.values,
                              sizeof(double) * TNC_OUTPUT_DATA_SIZE),
                  0)
            << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LaterRungeKuttaStages,
    ::testing::Values(stage_reuse_case{"transient_linear", "tyre_car_fittyp62.tir", 2, 1, 0, 0.0},
                      stage_reuse_case{"transient_linear_moving_road", "tyre_car_fittyp62.tir", 2, 3, 0, 0.0},
                      stage_reuse_case{"transient_non_linear", "tyre_car_fittyp62.tir", 3, 1, 0, 0.0},
                      stage_reuse_case{"transient_non_linear_enveloping", "tyre_car_fittyp62.tir", 3, 5, 0, 0.0},
                      stage_reuse_case{"rigid_ring", "tyre_car_fittyp62.tir", 4, 1, 0, 0.0},
                      stage_reuse_case{"rigid_ring_quaternion_belt", "tyre_car_fittyp62.tir", 4, 1, 1, 0.0},
                      stage_reuse_case{"rigid_ring_enveloping", "tyre_car_fittyp62.tir", 4, 5, 0, 0.0},
                      stage_reuse_case{"transient_linear_scaling_once", "tyre_car_fittyp70.tir", 2, 1, 0, 1.0},
                      stage_reuse_case{"transient_linear_thermal", "tyre_car_fittyp70.tir", 2, 1, 0, 2.0},
                      stage_reuse_case{"transient_linear_thermal_pressure", "tyre_car_fittyp70.tir", 2, 1, 0, 3.0},
                      stage_reuse_case{"rigid_ring_thermal", "tyre_car_fittyp70.tir", 4, 1, 0, 2.0}),
    [](const ::testing::TestParamInfo<stage_reuse_case> &info) { return std::string(info.param.name); });

} // namespace
