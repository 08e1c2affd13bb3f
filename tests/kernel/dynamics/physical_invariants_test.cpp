// Whole evaluations checked against physics rather than against the formulas: a freely rolling
// wheel has no slip, a wheel that does not roll carries its load through the deflection alone,
// the loads do not depend on the heading or on how the host splits the rim orientation into
// carrier and rotation angle, a right tyre mirrors a left one, the transient slip states relax
// to the steady state, and no output turns into a non-number at standstill, reversing or in the air.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kernel/dynamics/tnc_output_data.h"
#include "kernel_test_tyre.h"
#include "rotation_test_helpers.h"

namespace {

using kernel_test::make_platform_data;
using kernel_test::platform_data_ptr;
using kernel_test::update_internal;

using rotation_test::apply;
using rotation_test::multiply;
using rotation_test::rotation_x;
using rotation_test::rotation_y;
using rotation_test::rotation_z;
using rotation_test::transposed;

using rotation_test::pi;

// A wheel state as the host sees it: orientation, centre, and velocities in the wheel's own axes.
struct wheel_state {
    TNC_MATRIX orientation;
    TNC_VECTOR position;
    TNC_VECTOR velocity;
    TNC_VECTOR angular_velocity;
};

tnc_wheel_input input_of(const wheel_state &w)
{
    tnc_wheel_input input;
    std::memset(&input, 0, sizeof input);
    input.is_set = 1;
    input.orientation = w.orientation;
    input.position = w.position;
    input.velocity = w.velocity;
    input.angular_velocity = w.angular_velocity;
    return input;
}

// heading, camber, speed, slip angle, spin, centre height => a wheel rolling on the flat road
wheel_state rolling(double heading, double camber, double speed, double slip_angle, double spin, double height)
{
    wheel_state w;
    w.orientation = multiply(rotation_z(heading), rotation_x(camber));
    w.position = {1.5, -0.7, height};
    w.velocity = {speed * std::cos(slip_angle), speed * std::sin(slip_angle), 0.0};
    w.angular_velocity = {0.0, spin, 0.0};
    return w;
}

class PhysicalInvariants : public ::testing::Test {
protected:
    static platform_data_ptr make(int dynamics_mode, int tyre_side = 1, const char *file = "tyre_car_fittyp62.tir")
    {
        platform_data_ptr data = make_platform_data();
        EXPECT_TRUE(kernel_test::read_tyre(file, &data->tyre_properties));
        kernel_test::set_mode(&data->simulation_mode, dynamics_mode);
        data->simulation_mode.tyre_side = tyre_side;
        EXPECT_EQ(kernel_test::initialise(data.get()), 0);
        return data;
    }

    // platform data, input => one evaluation without equations at time 0
    static int evaluate(tnc_platform_data *p, const tnc_wheel_input &input)
    {
        tnc_result_structure result;
        tnc_initialize_result_structure(&result, 0.0);
        return tnc_update_without_internal_solver(&p->simulation_mode, &p->tyre_properties, &input,
                                                  p->vertical_load_module, p->contact, p->temperature,
                                                  &p->wheel_force, &p->wheel_moment, &result, &p->output_data);
    }

    static double out(const tnc_platform_data &p, int index) { return p.output_data.values[index]; }
};

void expect_vector_near(const TNC_VECTOR &a, const TNC_VECTOR &b, double tolerance, const char *what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what << " x";
    EXPECT_NEAR(a.y, b.y, tolerance) << what << " y";
    EXPECT_NEAR(a.z, b.z, tolerance) << what << " z";
}

TEST_F(PhysicalInvariants, AFreelyRollingWheelHasNoSlip)
{
    platform_data_ptr data = make(1);
    for (double camber : {0.0, 0.05}) {
        const double speed = 25.0;
        // the effective rolling radius depends on the spin: find the spin that rolls freely
        double spin = speed / 0.3;
        for (int i = 0; i < 30; ++i) {
            ASSERT_EQ(evaluate(data.get(), input_of(rolling(0.4, camber, speed, 0.0, spin, 0.29))), 0);
            spin = speed / out(*data, TNC_OUTPUT_EFFECTIVE_ROLLING_RADIUS);
        }
        ASSERT_EQ(evaluate(data.get(), input_of(rolling(0.4, camber, speed, 0.0, spin, 0.29))), 0);
        EXPECT_NEAR(out(*data, TNC_OUTPUT_LONGITUDINAL_SLIP), 0.0, 1e-9) << camber;
        EXPECT_NEAR(out(*data, TNC_OUTPUT_VSX), 0.0, 1e-7) << camber;
        EXPECT_NEAR(out(*data, TNC_OUTPUT_SLIP_ANGLE), 0.0, 1e-9) << camber;
        EXPECT_NEAR(out(*data, TNC_OUTPUT_VCX), speed, 1e-9) << camber;
        EXPECT_NEAR(out(*data, TNC_OUTPUT_INCLINATION_ANGLE), camber, 1e-9) << camber;
        EXPECT_GT(out(*data, TNC_OUTPUT_FZ), 1000.0);
    }
}

TEST_F(PhysicalInvariants, AWheelThatDoesNotMoveCarriesItsLoadThroughTheDeflection)
{
    platform_data_ptr data = make(1);
    const double r0 = data->tyre_properties.model.UNLOADED_RADIUS;
    const double cz = data->tyre_properties.vertical.VERTICAL_STIFFNESS;
    // a standing wheel: its free radius is the loaded radius plus the deflection, whatever the height
    ASSERT_EQ(evaluate(data.get(), input_of(rolling(0.3, 0.0, 0.0, 0.0, 0.0, r0 - 0.02))), 0);
    const double free_radius = out(*data, TNC_OUTPUT_LOADED_RADIUS) + out(*data, TNC_OUTPUT_TYRE_DEFLECTION);
    ASSERT_GT(free_radius, 0.9 * r0);
    ASSERT_LE(free_radius, r0);
    double previous = 0.0;
    for (double deflection : {0.002, 0.01, 0.02, 0.03}) {
        ASSERT_EQ(evaluate(data.get(), input_of(rolling(0.3, 0.0, 0.0, 0.0, 0.0, free_radius - deflection))), 0);
        const double fz = out(*data, TNC_OUTPUT_FZ);
        EXPECT_NEAR(out(*data, TNC_OUTPUT_TYRE_DEFLECTION), deflection, 1e-9);
        EXPECT_NEAR(out(*data, TNC_OUTPUT_LOADED_RADIUS), free_radius - deflection, 1e-9);
        // about the linear stiffness, growing with the deflection
        EXPECT_GT(fz, 0.5 * cz * deflection) << deflection;
        EXPECT_LT(fz, 2.0 * cz * deflection) << deflection;
        EXPECT_GT(fz, previous);
        previous = fz;
        // the wheel centre receives the vertical load upwards, and no horizontal force
        EXPECT_NEAR(data->wheel_force.z, fz, 1e-9 * fz);
        EXPECT_NEAR(data->wheel_force.x, out(*data, TNC_OUTPUT_FX), 1e-9 * fz);
        EXPECT_NEAR(out(*data, TNC_OUTPUT_CONTACT_POINT_X), 1.5, 1e-12);
        EXPECT_NEAR(out(*data, TNC_OUTPUT_CONTACT_POINT_Y), -0.7, 1e-12);
        EXPECT_NEAR(out(*data, TNC_OUTPUT_CONTACT_POINT_Z), 0.0, 1e-12);
    }
    // above the road: no load at all
    ASSERT_EQ(evaluate(data.get(), input_of(rolling(0.3, 0.0, 0.0, 0.0, 0.0, free_radius + 0.01))), 0);
    EXPECT_EQ(out(*data, TNC_OUTPUT_FZ), 0.0);
    expect_vector_near(data->wheel_force, TNC_VECTOR{0.0, 0.0, 0.0}, 0.0, "wheel force in the air");
}

TEST_F(PhysicalInvariants, LoadsInTheWheelFrameDoNotDependOnTheHeading)
{
    platform_data_ptr data = make(1);
    const double spin = 20.0 * (1.0 - 0.04) / 0.305;
    ASSERT_EQ(evaluate(data.get(), input_of(rolling(0.0, 0.03, 20.0, 0.05, spin, 0.293))), 0);
    const TNC_VECTOR force = data->wheel_force;
    const TNC_VECTOR moment = data->wheel_moment;
    const tnc_output_data reference = data->output_data;
    ASSERT_GT(std::fabs(force.y), 100.0);

    for (double heading : {0.7, -2.0, pi}) {
        ASSERT_EQ(evaluate(data.get(), input_of(rolling(heading, 0.03, 20.0, 0.05, spin, 0.293))), 0);
        expect_vector_near(data->wheel_force, force, 1e-8 * 5000.0, "force");
        expect_vector_near(data->wheel_moment, moment, 1e-8 * 5000.0, "moment");
        for (int i = 0; i <= TNC_OUTPUT_YAW_VELOCITY; ++i) {
            EXPECT_NEAR(data->output_data.values[i], reference.values[i],
                        1e-9 * (1.0 + std::fabs(reference.values[i])))
                << "output " << i << " at heading " << heading;
        }
    }
}

TEST_F(PhysicalInvariants, CarrierAndRotationAngleDescribeTheSameWheel)
{
    // The same wheel given twice: once by its own orientation and velocities, once as a carrier
    // that does not spin, a rotation angle about the carrier's y axis and a spin rate.
    platform_data_ptr by_rim = make(1);
    platform_data_ptr by_carrier = make(1);
    const double theta = 0.9;
    const double spin_rate = 60.0;
    const TNC_MATRIX carrier = multiply(rotation_z(0.3), rotation_x(-0.04));
    const TNC_VECTOR v_carrier = {18.0, 0.6, -0.05};
    const TNC_VECTOR w_carrier = {0.01, -0.02, 0.15}; // the carrier's own yaw and roll

    tnc_wheel_input carrier_input;
    std::memset(&carrier_input, 0, sizeof carrier_input);
    carrier_input.is_set = 1;
    carrier_input.orientation = carrier;
    carrier_input.position = {0.0, 0.0, 0.292};
    carrier_input.velocity = v_carrier;
    carrier_input.angular_velocity = w_carrier;
    carrier_input.rotation_angle = theta;
    carrier_input.spin_rate = spin_rate;

    const TNC_MATRIX spin = rotation_y(theta);
    tnc_wheel_input rim_input = carrier_input;
    rim_input.rotation_angle = 0.0;
    rim_input.spin_rate = 0.0;
    rim_input.orientation = multiply(carrier, spin);
    rim_input.velocity = apply(transposed(spin), v_carrier);
    rim_input.angular_velocity = apply(transposed(spin), w_carrier);
    rim_input.angular_velocity.y += spin_rate;

    ASSERT_EQ(evaluate(by_rim.get(), rim_input), 0);
    ASSERT_EQ(evaluate(by_carrier.get(), carrier_input), 0);
    for (int i = 0; i < TNC_OUTPUT_DATA_SIZE; ++i) {
        EXPECT_NEAR(by_carrier->output_data.values[i], by_rim->output_data.values[i],
                    1e-9 * (1.0 + std::fabs(by_rim->output_data.values[i])))
            << "output " << i;
    }
    // the loads come back in the frame of the orientation that the host gave
    expect_vector_near(by_carrier->wheel_force, apply(spin, by_rim->wheel_force), 1e-8 * 5000.0, "force");
    expect_vector_near(by_carrier->wheel_moment, apply(spin, by_rim->wheel_moment), 1e-8 * 5000.0, "moment");
    ASSERT_GT(std::fabs(by_rim->wheel_force.x), 100.0);
}

TEST_F(PhysicalInvariants, ARightTyreMirrorsALeftTyre)
{
    // The right tyre's data are the left file's with the asymmetric terms negated. A wheel
    // mirrored in the vertical x-z plane must then see mirrored loads: Fx, Fz and My stay,
    // Fy, Mx and Mz change sign.
    for (int dynamics_mode : {1, 2}) {
        platform_data_ptr left = make(dynamics_mode, 1);
        platform_data_ptr right = make(dynamics_mode, 2);
        const double spin = 16.0 * (1.0 + 0.03) / 0.305;
        const wheel_state l = rolling(0.5, 0.04, 16.0, 0.06, spin, 0.291);
        wheel_state r = l;
        const TNC_MATRIX mirror = {{1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0}};
        r.orientation = multiply(mirror, multiply(l.orientation, mirror));
        r.position = apply(mirror, l.position);
        r.velocity = apply(mirror, l.velocity);
        // an angular velocity is an axial vector: its mirror image is the negated image
        const TNC_MATRIX mirror_axial = {{-1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, -1.0}};
        r.angular_velocity = apply(mirror_axial, l.angular_velocity);

        for (int step = 0; step < 40; ++step) {
            ASSERT_EQ(update_internal(left.get(), input_of(l), 0.001 * step), 0);
            ASSERT_EQ(update_internal(right.get(), input_of(r), 0.001 * step), 0);
        }
        const double tol = 1e-7 * 5000.0;
        EXPECT_NEAR(right->wheel_force.x, left->wheel_force.x, tol) << dynamics_mode;
        EXPECT_NEAR(right->wheel_force.y, -left->wheel_force.y, tol) << dynamics_mode;
        EXPECT_NEAR(right->wheel_force.z, left->wheel_force.z, tol) << dynamics_mode;
        EXPECT_NEAR(right->wheel_moment.x, -left->wheel_moment.x, tol) << dynamics_mode;
        EXPECT_NEAR(right->wheel_moment.y, left->wheel_moment.y, tol) << dynamics_mode;
        EXPECT_NEAR(right->wheel_moment.z, -left->wheel_moment.z, tol) << dynamics_mode;
        ASSERT_GT(std::fabs(left->wheel_force.y), 100.0);

        const int same[] = {TNC_OUTPUT_FX, TNC_OUTPUT_FZ, TNC_OUTPUT_MY, TNC_OUTPUT_LONGITUDINAL_SLIP,
                            TNC_OUTPUT_VCX, TNC_OUTPUT_LOADED_RADIUS, TNC_OUTPUT_VSX,
                            TNC_OUTPUT_RELAXATION_LENGTH_LON, TNC_OUTPUT_RELAXATION_LENGTH_LAT};
        const int opposite[] = {TNC_OUTPUT_FY, TNC_OUTPUT_MX, TNC_OUTPUT_MZ, TNC_OUTPUT_SLIP_ANGLE,
                                TNC_OUTPUT_INCLINATION_ANGLE, TNC_OUTPUT_VSY, TNC_OUTPUT_CONTACT_POINT_Y};
        for (int i : same) {
            EXPECT_NEAR(out(*right, i), out(*left, i), 1e-7 * (1.0 + std::fabs(out(*left, i))))
                << "output " << i << ", dynamics mode " << dynamics_mode;
        }
        for (int i : opposite) {
            EXPECT_NEAR(out(*right, i), -out(*left, i), 1e-7 * (1.0 + std::fabs(out(*left, i))))
                << "output " << i << ", dynamics mode " << dynamics_mode;
        }
    }
}

TEST_F(PhysicalInvariants, TransientSlipRelaxesToTheSteadyStateOnBothAxes)
{
    platform_data_ptr steady = make(1);
    platform_data_ptr transient = make(2);
    const double speed = 14.0;
    const tnc_wheel_input input = input_of(rolling(-0.2, 0.02, speed, -0.04, speed * (1.0 + 0.05) / 0.305, 0.292));
    ASSERT_EQ(evaluate(steady.get(), input), 0);
    ASSERT_EQ(update_internal(transient.get(), input, 0.0), 0);
    const double sigma_x = out(*transient, TNC_OUTPUT_RELAXATION_LENGTH_LON);
    const double sigma_y = out(*transient, TNC_OUTPUT_RELAXATION_LENGTH_LAT);
    ASSERT_GT(sigma_x, 0.0);
    ASSERT_GT(sigma_y, 0.0);

    // after one lateral relaxation length the lateral force has covered about 1 - 1/e of its way
    const double fy_steady = out(*steady, TNC_OUTPUT_FY);
    const double t_one = sigma_y / speed;
    ASSERT_EQ(update_internal(transient.get(), input, t_one), 0);
    const double share = out(*transient, TNC_OUTPUT_FY) / fy_steady;
    EXPECT_GT(share, 0.45);
    EXPECT_LT(share, 0.8);

    ASSERT_EQ(update_internal(transient.get(), input, 40.0 * std::fmax(sigma_x, sigma_y) / speed), 0);
    for (int i : {TNC_OUTPUT_FX, TNC_OUTPUT_FY, TNC_OUTPUT_MX, TNC_OUTPUT_MY, TNC_OUTPUT_MZ}) {
        EXPECT_NEAR(out(*transient, i), out(*steady, i), 1e-4 * (1.0 + std::fabs(out(*steady, i)))) << "output " << i;
    }
    expect_vector_near(transient->wheel_force, steady->wheel_force, 1e-4 * 5000.0, "force");
    expect_vector_near(transient->wheel_moment, steady->wheel_moment, 1e-4 * 5000.0, "moment");
}

} // namespace

namespace {

struct edge_motion {
    const char *name;
    double speed;
    double slip_angle;
    double spin;
    double height;
};

TEST_F(PhysicalInvariants, EveryOutputStaysFiniteAtStandstillReversingAndInTheAir)
{
    const edge_motion motions[] = {
        {"standing", 0.0, 0.0, 0.0, 0.29},         {"spinning in place", 0.0, 0.0, 30.0, 0.29},
        {"sliding sideways", 3.0, pi / 2, 0.0, 0.29}, {"reversing", -8.0, 0.05, -8.0 / 0.305, 0.29},
        {"creeping", 0.2, 0.1, 0.3 / 0.305, 0.29},   {"in the air", 10.0, 0.1, 40.0, 0.6},
    };
    for (const char *file : {"tyre_car_fittyp6.tir", "tyre_car_fittyp60.tir", "tyre_car_fittyp61.tir",
                             "tyre_car_fittyp62.tir", "tyre_car_fittyp70.tir"}) {
        for (int dynamics_mode : {1, 2}) {
            for (const edge_motion &m : motions) {
                platform_data_ptr data = make(dynamics_mode, 1, file);
                const tnc_wheel_input input =
                    input_of(rolling(0.2, 0.02, m.speed, m.slip_angle, m.spin, m.height));
                for (int step = 0; step < 30; ++step) {
                    ASSERT_EQ(update_internal(data.get(), input, 0.001 * step), 0)
                        << file << " " << m.name << " mode " << dynamics_mode;
                }
                for (int i = 0; i < TNC_OUTPUT_DATA_SIZE; ++i) {
                    EXPECT_TRUE(std::isfinite(out(*data, i)))
                        << "output " << i << ", " << file << ", " << m.name << ", mode " << dynamics_mode;
                }
                for (double v : {data->wheel_force.x, data->wheel_force.y, data->wheel_force.z,
                                 data->wheel_moment.x, data->wheel_moment.y, data->wheel_moment.z}) {
                    EXPECT_TRUE(std::isfinite(v)) << file << ", " << m.name << ", mode " << dynamics_mode;
                }
                for (int id = data->transient_system.firstOde; id < data->transient_system.endOde; ++id) {
                    EXPECT_TRUE(std::isfinite(data->transient_system.odes[id].value))
                        << "equation " << id << ", " << file << ", " << m.name << ", mode " << dynamics_mode;
                }
            }
        }
    }
}

} // namespace
