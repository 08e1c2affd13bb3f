// A whole tyre kernel rolling over a plank, 1 mm per step: the enveloping contact lets the tyre
// climb the plank, the smooth-road contact makes it jump.

#include <gtest/gtest.h>

#include <cmath>

#include "contact_test_support.h"
#include "kernel/dynamics/kernel_test_tyre.h"
#include "kernel/dynamics/tnc_output_data.h"

namespace {

struct plank_run {
    double height_jump = 0.0; // largest change of the effective road height from one step to the next
    double load_jump = 0.0;   // the same of the vertical force
    double top_height = 0.0;
    double top_load = 0.0;
};

// contact method, road => the tyre rolled 1 mm per step across the plank
plank_run roll_over_plank(int contact_method, contact_test::TestRoad &road)
{
    plank_run run;
    kernel_test::platform_data_ptr p = kernel_test::make_platform_data();
    EXPECT_TRUE(kernel_test::read_tyre("tyre_car_fittyp62.tir", &p->tyre_properties));
    kernel_test::set_mode(&p->simulation_mode, 1, contact_method, 1);
    EXPECT_EQ(kernel_test::initialise(p.get()), 0);
    // The contact samples the test road; the flat road stays the kernel's to delete.
    p->contact->road = &road.road;
    double previous_height = 0.0;
    double previous_load = 0.0;
    for (int i = 0; i <= 700; ++i) {
        tnc_wheel_input input = kernel_test::rolling_wheel(1.0, 0.295, 0.0);
        input.position.x = -0.35 + 0.001 * i;
        EXPECT_EQ(kernel_test::update_internal(p.get(), input, 0.001 * i), 0);
        const double height = tnc_contact_get_effective_road_height(p->contact);
        const double load = p->output_data.values[TNC_OUTPUT_FZ];
        // the first steps fill the contact-patch states
        if (i > 50) {
            run.height_jump = std::fmax(run.height_jump, std::fabs(height - previous_height));
            run.load_jump = std::fmax(run.load_jump, std::fabs(load - previous_load));
        }
        run.top_height = std::fmax(run.top_height, height);
        run.top_load = std::fmax(run.top_load, load);
        previous_height = height;
        previous_load = load;
    }
    return run;
}

} // namespace

TEST(EnvelopingPlank, TyreClimbsThePlankWithoutJumps)
{
    contact_test::TestRoad road;
    road.data.plank_height = 0.01;
    road.data.plank_start = 0.0;
    road.data.plank_end = 0.3;
    const plank_run smooth = roll_over_plank(TNC_CONTACT_METHOD_SMOOTH_ROAD, road);
    const plank_run envelope = roll_over_plank(TNC_CONTACT_METHOD_ENVELOPING, road);
    // Two of the four smooth-road points step onto the plank at once.
    EXPECT_NEAR(smooth.height_jump, 0.005, 1e-12);
    EXPECT_NEAR(smooth.top_height, 0.01, 1e-12);
    EXPECT_NEAR(envelope.top_height, 0.01, 1e-12);
    EXPECT_LT(envelope.height_jump, 0.2 * smooth.height_jump);
    EXPECT_LT(envelope.load_jump, 0.2 * smooth.load_jump);
    // Both carry the tyre up onto the plank.
    EXPECT_GT(envelope.top_load, 1000.0);
    EXPECT_NEAR(envelope.top_load, smooth.top_load, 0.05 * smooth.top_load);
}
