// The generic tyre interface between the exported calls and the kernel: argument checks of its
// initialisation, the normal step with host states, initial conditions, the end of a tyre, the
// output mapping and the loaded-radius query.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "platform/generic/tnc_data_mapper.h"
#include "platform/generic/tnc_external_data.h"
#include "platform/generic/tnc_generic_interface.h"
#include "platform/generic/tnc_platform_loaded_radius.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::host_lines;

const double k_position[3] = {0.0, 0.0, 0.29};
const double k_identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double k_velocity[3] = {15.0, -0.5, 0.0};
const double k_angular_velocity[3] = {0.0, 15.0 * 0.95 / 0.305, 0.0};

TEST(DataMapper, OutputsMapOntoTheHostArray)
{
    tnc_output_data data;
    for (int i = 0; i < TNC_OUTPUT_DATA_SIZE; ++i) {
        data.values[i] = 100.0 + i;
    }
    double varinf[TNC_VARINF_SIZE + 2];
    for (double &v : varinf) {
        v = -1.0;
    }
    EXPECT_EQ(0, tnc_set_data_varinf(&data, TNC_VARINF_SIZE + 2, varinf));
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(100.0 + i, varinf[i]) << i;
    }
    EXPECT_EQ(112.0, varinf[11]);
    EXPECT_EQ(113.0, varinf[12]);
    EXPECT_EQ(114.0, varinf[13]);
    EXPECT_EQ(2.0 * 115.0, varinf[14]);
    for (int i = 15; i <= 21; ++i) {
        EXPECT_EQ(101.0 + i, varinf[i]) << i;
    }
    EXPECT_EQ(-111.0, varinf[22]);
    EXPECT_EQ(123.0, varinf[23]);
    for (int i = 24; i <= 27; ++i) {
        EXPECT_EQ(0.0, varinf[i]) << i;
    }
    for (int i = 28; i <= 39; ++i) {
        EXPECT_EQ(100.0 + i, varinf[i]) << i;
    }
    for (int i = 40; i <= 48; ++i) {
        EXPECT_EQ(101.0 + i, varinf[i]) << i;
    }
    EXPECT_EQ(140.0, varinf[49]);
    for (int i = 50; i <= 54; ++i) {
        EXPECT_EQ(100.0 + i, varinf[i]) << i;
    }
    for (int i = 55; i < TNC_VARINF_SIZE; ++i) {
        EXPECT_EQ(0.0, varinf[i]) << i;
    }
    EXPECT_EQ(-1.0, varinf[TNC_VARINF_SIZE]); // never beyond 60
    double few[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(0, tnc_set_data_varinf(&data, 3, few));
    EXPECT_EQ(-1.0, few[3]);
    EXPECT_EQ(-1, tnc_set_data_varinf(&data, -1, few));
    // a count inside a block of the mapping: the first values of the whole mapping, no more
    for (int count : {15, 23, 59}) {
        double part[TNC_VARINF_SIZE];
        for (double &v : part) {
            v = -1.0;
        }
        EXPECT_EQ(0, tnc_set_data_varinf(&data, count, part));
        EXPECT_EQ(0, std::memcmp(part, varinf, static_cast<size_t>(count) * sizeof(double))) << count;
        for (int i = count; i < TNC_VARINF_SIZE; ++i) {
            EXPECT_EQ(-1.0, part[i]) << count << " " << i;
        }
    }
}

// The wheel input is built on the stack without a zero-fill: every field is written.
TEST(DataMapper, TheWheelInputIsWrittenWhole)
{
    tnc_wheel_input zeroed;
    tnc_wheel_input poisoned;
    std::memset(&zeroed, 0, sizeof zeroed);
    std::memset(&poisoned, 0xFF, sizeof poisoned);
    const double orientation[9] = {0.0, 0.0, 1.0, 0.0, 1.0, 0.0, -1.0, 0.0, 0.0};
    for (tnc_wheel_input *p : {&zeroed, &poisoned}) {
        EXPECT_EQ(0, tnc_set_wheel_input(k_position, orientation, 0.2, k_velocity, k_angular_velocity, 3.0, p));
    }
    EXPECT_EQ(zeroed.is_set, poisoned.is_set);
    // from the position on the record is doubles alone: no padding to differ
    const size_t first = offsetof(tnc_wheel_input, position);
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const char *>(&zeroed) + first,
                             reinterpret_cast<const char *>(&poisoned) + first, sizeof zeroed - first));
    EXPECT_EQ(1, poisoned.is_set);
    EXPECT_EQ(3.0, poisoned.spin_rate);
}

TEST(DataMapper, TheOrientationIsGivenColumnByColumn)
{
    const double columns[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    double m[9];
    tnc_set_matrix_from_columns(columns, m);
    const double rows[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rows[i], m[i]);
    }
}

TEST_F(ApiTest, InitialisationChecksItsArguments)
{
    tnc_platform_data data;
    std::memset(&data, 0, sizeof(data));
    double typarr[400] = {0};
    host_lines().clear();
    EXPECT_EQ(-1, tnc_platform_generic_interface_init(&data, 11104, 0, nullptr, 0, -1.0, nullptr, nullptr, nullptr,
                                                      nullptr, 0, 0, 0, nullptr, typarr, 0, 0, -1));
    EXPECT_EQ(1, count_lines(3, "The tyre identifier can not be less or equal to 0."));
    EXPECT_EQ(-1, tnc_platform_generic_interface_init(&data, 11104, 1, nullptr, 0, -1.0, nullptr, nullptr, nullptr,
                                                      nullptr, 0, 0, 0, nullptr, nullptr, 0, 0, -1));
    EXPECT_EQ(1, count_lines(3, "At least one of the pointer from the external data structure equals NULL."));
    EXPECT_EQ(nullptr, data.contact);
    // An array of zeros is no tyre: refused by the reader or the check, nothing built.
    EXPECT_EQ(-1, tnc_platform_generic_interface_init(&data, 11104, 1, nullptr, 0, -1.0, nullptr, nullptr, nullptr,
                                                      nullptr, 0, 0, 0, nullptr, typarr, 0, 0, -1));
    EXPECT_EQ(nullptr, data.contact);
    EXPECT_EQ(nullptr, data.road);
}

TEST_F(ApiTest, StepsWithoutAKernelAreRefused)
{
    double force[3] = {7, 7, 7};
    double moment[3] = {7, 7, 7};
    double derivatives[40];
    double states[40] = {0};
    double outputs[60];
    host_lines().clear();
    EXPECT_EQ(-1, tnc_platform_generic_interface_normal(nullptr, 1, k_position, k_identity, k_velocity, 0.0, 0.0,
                                                        0.0, k_angular_velocity, 4, states, force, moment,
                                                        derivatives, 60, outputs));
    EXPECT_EQ(7.0, force[0]);
    EXPECT_EQ(-1, tnc_platform_generic_interface_initial_conditions(nullptr, k_position, k_identity, k_velocity,
                                                                    k_angular_velocity, 0.0, 0.0, states, 1, 4, 0, 0.0));
    tnc_platform_data *none = nullptr;
    EXPECT_EQ(-1, tnc_platform_generic_interface_endsim(&none));
    EXPECT_EQ(-1, tnc_platform_generic_interface_endsim(nullptr));
    EXPECT_EQ(-1, tnc_platform_generic_interface_stabilize_rigid_ring(nullptr, k_position, k_identity, k_velocity,
                                                                      k_angular_velocity, 0.0, 0.0, states, 1, 4, 0,
                                                                      0.0));
    EXPECT_EQ(5, count_lines(3, "Program error: null pointer"));
}

// With the external solver and a state count of 4, exactly four host states are read and four
// derivatives written; the rest of the host's arrays stay as they were.
TEST_F(ApiTest, TheNormalStepTouchesOnlyStateCountHostValues)
{
    tnc_api_tire *tire = make_initialised_tire(11114, "tyre_car_fittyp62.tir", 1);
    ASSERT_NE(nullptr, tire);
    tnc_platform_data *kernel = tire->platform_data;
    double states[40];
    double derivatives[40];
    for (int i = 0; i < 40; ++i) {
        states[i] = i < 4 ? 0.001 * i : std::nan("");
        derivatives[i] = 42.0;
    }
    double force[3];
    double moment[3];
    double outputs[60];
    EXPECT_EQ(0, tnc_platform_generic_interface_normal(kernel, tire->tire_id, k_position, k_identity, k_velocity, 0.0,
                                                       0.0, 0.0, k_angular_velocity, 4, states, force, moment,
                                                       derivatives, 60, outputs));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(42.0, derivatives[i]);
        EXPECT_TRUE(std::isfinite(derivatives[i]));
    }
    for (int i = 4; i < 40; ++i) {
        EXPECT_EQ(42.0, derivatives[i]) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(force[i]));
    }
    EXPECT_EQ(kernel->transient_system.odes[22].value, 0.001);
}

// An update within the same millisecond takes no kernel step: the previous outputs are copied again.
TEST_F(ApiTest, ANormalStepInTheSameMillisecondCopiesThePreviousOutputs)
{
    tnc_api_tire *tire = make_initialised_tire(11114);
    ASSERT_NE(nullptr, tire);
    tnc_platform_data *kernel = tire->platform_data;
    double force[3];
    double moment[3];
    double outputs[60];
    double again_force[3];
    double again_moment[3];
    double again[60];
    ASSERT_EQ(0, tnc_platform_generic_interface_normal(kernel, 1, k_position, k_identity, k_velocity, 0.0, 0.0, 0.0,
                                                       k_angular_velocity, 0, nullptr, force, moment, nullptr, 60,
                                                       outputs));
    const double faster[3] = {30.0, 0.0, 0.0};
    ASSERT_EQ(0, tnc_platform_generic_interface_normal(kernel, 1, k_position, k_identity, faster, 0.0004, 0.0, 0.0,
                                                       k_angular_velocity, 0, nullptr, again_force, again_moment,
                                                       nullptr, 60, again));
    EXPECT_EQ(0, std::memcmp(force, again_force, sizeof(force)));
    EXPECT_EQ(0, std::memcmp(moment, again_moment, sizeof(moment)));
    EXPECT_EQ(0, std::memcmp(outputs, again, sizeof(outputs)));
}

TEST_F(ApiTest, InitialConditionsOutsideTheRigidRingAreZero)
{
    tnc_api_tire *tire = make_initialised_tire(11114);
    ASSERT_NE(nullptr, tire);
    double states[8];
    for (double &x : states) {
        x = 3.0;
    }
    // The iteration count of the environment is read (and matters only for the rigid ring).
    ASSERT_EQ(0, setenv(TNC_RR_IS_ITERATIONS_VARIABLE, "5", 1));
    EXPECT_EQ(0, tnc_platform_generic_interface_initial_conditions(tire->platform_data, k_position, k_identity,
                                                                   k_velocity, k_angular_velocity, 0.0, 0.0, states,
                                                                   1, 6, 0, 0.0));
    ASSERT_EQ(0, unsetenv(TNC_RR_IS_ITERATIONS_VARIABLE));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(0.0, states[i]);
    }
    EXPECT_EQ(3.0, states[6]);
}

TEST(TransientStates, CopiesAreWhole)
{
    tnc_transient_system a;
    std::memset(&a, 0, sizeof(a));
    a.isSet = 1;
    a.lastStepIndex = 77;
    a.firstOde = 19;
    a.endOde = 26;
    a.odes[21].value = 2.5;
    tnc_transient_system b;
    std::memset(&b, 0xff, sizeof(b));
    EXPECT_EQ(0, tnc_copy_transient_states(&a, &b));
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(a)));
}

// Leaves a stack region full of the given byte behind, where the next call's frames will lie.
__attribute__((noinline)) void fill_stack(unsigned char byte)
{
    volatile unsigned char region[64 * 1024];
    for (size_t i = 0; i < sizeof region; ++i) {
        region[i] = byte;
    }
}

// use mode, quaternion belt flag
struct StepCase {
    int use_mode;
    int quaternion_belt;
};

class PoisonedNormalStep : public ApiTest, public ::testing::WithParamInterface<StepCase> {
protected:
    tnc_api_tire *make(const StepCase &c)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, c.use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_absrot(tire, c.quaternion_belt));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, api_test::data_file("tyre_car_fittyp62.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }
};

// The normal step builds its wheel input without a zero-fill and hands the tyre's equations to its
// result record and back by the active range alone: step records on a stack left as a NaN pattern
// give the bits of records on a zeroed stack, in the loads, the outputs and the tyre's equations.
TEST_P(PoisonedNormalStep, GivesTheBitsOfAZeroFilledStack)
{
    tnc_api_tire *zeroed = make(GetParam());
    tnc_api_tire *poisoned = make(GetParam());
    ASSERT_TRUE(zeroed != nullptr && zeroed->initialized == 1 && poisoned != nullptr && poisoned->initialized == 1);
    for (tnc_api_tire *tire : {zeroed, poisoned}) {
        ASSERT_EQ(0, tnc_platform_generic_interface_initial_conditions(tire->platform_data, k_position, k_identity,
                                                                       k_velocity, k_angular_velocity, 0.0, 0.0,
                                                                       nullptr, tire->tire_id, 0, 0, 0.0));
    }
    for (int step = 0; step < 30; ++step) {
        const double time = 0.001 * step;
        const double velocity[3] = {15.0 + 0.1 * step, step < 15 ? -0.1 * step : 0.8, 0.0};
        const double angular_velocity[3] = {0.0, (step < 10 ? 0.9 : 1.02) * 15.0 / 0.305, 0.0};
        double force[2][3];
        double moment[2][3];
        double outputs[2][60];
        tnc_api_tire *tires[2] = {zeroed, poisoned};
        for (int k = 0; k < 2; ++k) {
            fill_stack(k == 0 ? 0x00 : 0xFF);
            ASSERT_EQ(0, tnc_platform_generic_interface_normal(tires[k]->platform_data, tires[k]->tire_id, k_position,
                                                               k_identity, velocity, time, 0.0, 0.0,
                                                               angular_velocity, 0, nullptr, force[k], moment[k],
                                                               nullptr, 60, outputs[k]));
        }
        ASSERT_EQ(0, std::memcmp(force[0], force[1], sizeof force[0])) << "step " << step;
        ASSERT_EQ(0, std::memcmp(moment[0], moment[1], sizeof moment[0])) << "step " << step;
        ASSERT_EQ(0, std::memcmp(outputs[0], outputs[1], sizeof outputs[0])) << "step " << step;
        ASSERT_TRUE(std::isfinite(force[0][2])) << "step " << step;
    }
    EXPECT_EQ(0, std::memcmp(&zeroed->platform_data->transient_system, &poisoned->platform_data->transient_system,
                             sizeof(tnc_transient_system)));
}

// parameter => test name
std::string step_case_name(const ::testing::TestParamInfo<StepCase> &info)
{
    return "use_mode_" + std::to_string(info.param.use_mode) + (info.param.quaternion_belt ? "_quaternion" : "");
}

INSTANTIATE_TEST_SUITE_P(Modes, PoisonedNormalStep,
                         ::testing::Values(StepCase{11104, 0}, StepCase{11114, 0}, StepCase{11124, 0}, StepCase{11125, 0},
                                           StepCase{11134, 0}, StepCase{11134, 1}, StepCase{11135, 0},
                                           StepCase{11514, 0}, StepCase{11534, 0}),
                         step_case_name);

// The loaded radius takes the horizontal forces in the normalised form of the filter equations:
// with Q_FCX 0.5 a longitudinal force of FNOMIN lowers the stiffness factor to 1 - 0.5^2.
TEST_F(ApiTest, TheLoadedRadiusNormalisesTheHorizontalForces)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    tnc_platform_data *kernel = tire->platform_data;
    const double fz = 4000.0;
    double plain = 0.0;
    const double vertical_only[3] = {0.0, 0.0, fz};
    ASSERT_EQ(0, tnc_platform_set_loaded_radius(kernel, vertical_only, 0.0, &plain));
    kernel->tyre_properties.vertical.Q_FCX = 0.5;
    double braking = 0.0;
    const double with_fx[3] = {-api_test::k_fnomin, 0.0, fz};
    ASSERT_EQ(0, tnc_platform_set_loaded_radius(kernel, with_fx, 0.0, &braking));
    double softer = 0.0;
    const double load_at_factor[3] = {0.0, 0.0, fz / 0.75};
    kernel->tyre_properties.vertical.Q_FCX = 0.0;
    ASSERT_EQ(0, tnc_platform_set_loaded_radius(kernel, load_at_factor, 0.0, &softer));
    EXPECT_NEAR(softer, braking, 1e-12);
    EXPECT_LT(braking, plain);
    EXPECT_EQ(-1, tnc_platform_set_loaded_radius(nullptr, vertical_only, 0.0, &plain));
}

// A spin or a load beyond any number gives no radius: -1 with one ERROR, and the radius is not
// written, so that the query never hands a host a radius that is not finite.
TEST_F(ApiTest, TheLoadedRadiusIsNeverInfinite)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    const double load[3] = {0.0, 0.0, 4000.0};
    const double huge_load[3] = {0.0, 0.0, 1e308};
    struct beyond {
        const double *force;
        double omega;
    };
    for (const beyond b : {beyond{load, 4.4e173}, beyond{huge_load, 0.0}}) {
        host_lines().clear();
        double radius = 0.125;
        EXPECT_EQ(-1, tnc_platform_set_loaded_radius(tire->platform_data, b.force, b.omega, &radius));
        EXPECT_EQ(0.125, radius);
        EXPECT_EQ(1, count_lines(3, "The loaded radius is not finite"));
    }
}

} // namespace
