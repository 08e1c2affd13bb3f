// The load a motorcycle rigid ring carries at a given wheel-centre height, through the exported
// interface: on the smooth road and on the moving road it is what the same tyre carries on the
// enveloping contact, and upright what its steady-state tyre carries, the belt's weight aside;
// leaning, the rigid ring's law is stiffer than the steady-state one by less than 1/cos(lean).
// A car rigid ring keeps its steady-state load on the smooth and the moving road too.
#include <gtest/gtest.h>

#include <cmath>

#include "interface/tnc/api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::read_output;
using api_test::wheel_state;

constexpr const char *k_motorcycle = "tyre_motorcycle_fittyp62.tir";
constexpr const char *k_car = "tyre_car_fittyp62.tir";
constexpr int k_steady_state = 11104;
constexpr int k_smooth_road = 11134;
constexpr int k_moving_road = 1334; // road digit 0: the plane comes from the moving-road calls
constexpr int k_enveloping = 11534;
constexpr double k_pi = 3.141592653589793;
constexpr int k_fz = 2;              // output: vertical force at the contact
constexpr int k_rolling_radius = 12; // output: effective rolling radius

class MotorcycleRigidRingLoad : public ApiTest {
protected:
    // use mode, tyre file, lean (rad), wheel-centre height => the contact's vertical force once the
    // wheel has rolled freely at 10 m/s for 1.5 s on a level road at rest, spinning as its last
    // effective rolling radius says
    double settled_load(int use_mode, const char *file, double lean, double height)
    {
        tnc_api_tire *tire = make_initialised_tire(use_mode, file);
        if (tire == nullptr) {
            return NAN;
        }
        if (use_mode / 100 % 10 == 3) {
            const double zero[3] = {0.0, 0.0, 0.0};
            const double level[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
            EXPECT_EQ(1, tnc_api_tire_set_moving_road(tire, zero, zero, zero, level));
        }
        double rolling_radius = 0.3;
        for (int k = 0; k <= 1500; ++k) {
            wheel_state s;
            s.time = 0.001 * k;
            s.vx = 10.0;
            s.x = s.vx * s.time;
            s.z = height;
            s.omega = s.vx / rolling_radius;
            s.camber = lean;
            if (step(tire, s) != 1) {
                ADD_FAILURE() << "update failed for " << use_mode << " and " << file;
                return NAN;
            }
            rolling_radius = read_output(tire).varinf[k_rolling_radius];
        }
        last_ = tire;
        return read_output(tire).varinf[k_fz];
    }

    // steady-state load, rigid-ring load, lean => the rigid ring carries the steady-state load, made
    // stiffer by less than 1/cos(lean), plus the belt's weight term of the last tyre made
    void expect_rigid_ring_load(double steady, double ring, double lean) const
    {
        const double term = weight_term();
        EXPECT_GT(ring, steady + 0.5 * term);
        EXPECT_LT(ring, steady / std::cos(lean) + 1.5 * term);
    }

    // => the load the rigid ring's law adds for the belt's weight: the law counts the whole contact
    // force into the belt's in-plane spring, which carries it less the belt's weight, so the carcass
    // is taken W / kx further in, Cz W / kx more load; half that term is left either way for the
    // speed correction of the load and the speed-softened belt stiffness
    double weight_term() const
    {
        const tnc_tyre_properties &tp = last_->platform_data->tyre_properties;
        const double weight = tp.inertia.BELT_MASS * std::fabs(tp.inertia.GRAVITY);
        return tp.vertical.VERTICAL_STIFFNESS * weight / tp.longitudinal_structure.belt_rim_stiffness_x;
    }

    tnc_api_tire *last_ = nullptr;
};

// Upright, on each contact, the rigid ring carries the steady-state load plus the belt's weight
// term (about 7 N for the motorcycle tyre). The belt's own displacement on its springs, counted
// twice, would add a sixth of the load.
TEST_F(MotorcycleRigidRingLoad, UprightItCarriesTheSteadyStateLoad)
{
    for (const char *file : {k_motorcycle, k_car}) {
        for (double height : {0.303, 0.29, 0.28}) {
            const double steady = settled_load(k_steady_state, file, 0.0, height);
            ASSERT_GT(steady, 1000.0) << file << " " << height;
            for (int mode : {k_smooth_road, k_moving_road, k_enveloping}) {
                SCOPED_TRACE(testing::Message() << file << ", height " << height << ", use mode " << mode);
                expect_rigid_ring_load(steady, settled_load(mode, file, 0.0, height), 0.0);
            }
        }
    }
}

// Leaning, on a level road the smooth road, the moving road and the enveloping contact put the same
// contour against the same plane, hung from the same belt centre: the same load, to rounding. The
// rigid ring's law takes the contour's deflection along the road normal as radial, where the
// steady-state law takes its part in the wheel plane, cos(lean) of it: leaning, the rigid ring
// carries more than the steady-state tyre, but less than 1/cos(lean) times as much (3.5 % more at
// 15 degrees, 15.5 % at 30), the weight term aside.
TEST_F(MotorcycleRigidRingLoad, LeaningItCarriesWhatItsEnvelopingRigidRingCarries)
{
    const struct {
        double degrees;
        double heights[2];
    } rows[] = {{0.0, {0.298, 0.27}}, {15.0, {0.298, 0.28}}, {30.0, {0.28, 0.26}}};
    for (const auto &row : rows) {
        const double lean = row.degrees * k_pi / 180.0;
        for (double height : row.heights) {
            SCOPED_TRACE(testing::Message() << row.degrees << " degrees, height " << height);
            const double steady = settled_load(k_steady_state, k_motorcycle, lean, height);
            ASSERT_GT(steady, 800.0);
            const double enveloping = settled_load(k_enveloping, k_motorcycle, lean, height);
            expect_rigid_ring_load(steady, enveloping, lean);
            for (int mode : {k_smooth_road, k_moving_road}) {
                SCOPED_TRACE(testing::Message() << "use mode " << mode);
                const double ring = settled_load(mode, k_motorcycle, lean, height);
                EXPECT_NEAR(enveloping, ring, 1e-9 * enveloping);
                expect_rigid_ring_load(steady, ring, lean);
            }
        }
    }
}

} // namespace
