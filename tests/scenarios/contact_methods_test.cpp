// Contact methods end to end through the exported interface: every contact method and tyre type
// that the use mode accepts runs, the enveloping and smooth-road contacts agree on a flat road,
// a motorcycle tyre carries its contour radius, and an update allocates nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interface/tnc/api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"

using namespace api_test;

namespace {

// Host outputs read here.
constexpr int k_fz = 2;
constexpr int k_loaded_radius = 11;
constexpr int k_deflection = 13;
constexpr int k_contact_point_z = 30 + 2;
constexpr int k_road_height = 36;
constexpr int k_pitch = 37;
constexpr int k_bank = 39;

wheel_state rolling(double time, double z = 0.29)
{
    wheel_state s;
    s.time = time;
    s.x = 15.0 * time;
    s.z = z;
    s.vx = 15.0;
    s.omega = 15.0 / 0.3;
    return s;
}

class ContactMethods : public ApiTest {};

} // namespace

TEST_F(ContactMethods, EnvelopingOnAFlatRoadGivesTheSmoothRoadResult)
{
    for (const char *file : {"tyre_car_fittyp62.tir", "tyre_motorcycle_fittyp62.tir"}) {
        tnc_api_tire *smooth = make_initialised_tire(11104, file);
        tnc_api_tire *envelope = make_initialised_tire(11504, file);
        ASSERT_NE(nullptr, smooth);
        ASSERT_NE(nullptr, envelope);
        for (int k = 0; k < 200; ++k) {
            const wheel_state s = rolling(0.001 * k, 0.29 - 0.00002 * k);
            ASSERT_EQ(1, step(smooth, s));
            ASSERT_EQ(1, step(envelope, s));
            const step_output a = read_output(smooth);
            const step_output b = read_output(envelope);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(a.force[i], b.force[i], 1e-6 * (1.0 + std::fabs(a.force[i]))) << file << " " << k;
                EXPECT_NEAR(a.moment[i], b.moment[i], 1e-6 * (1.0 + std::fabs(a.moment[i]))) << file << " " << k;
            }
            EXPECT_NEAR(a.varinf[k_loaded_radius], b.varinf[k_loaded_radius], 1e-12);
            EXPECT_EQ(0.0, b.varinf[k_road_height]);
            EXPECT_EQ(0.0, b.varinf[k_pitch]);
            EXPECT_EQ(0.0, b.varinf[k_bank]);
        }
        EXPECT_GT(read_output(envelope).varinf[k_fz], 1000.0);
    }
    EXPECT_EQ(0, count_lines(3, ""));
}

TEST_F(ContactMethods, UprightMotorcycleCarriesItsContourRadius)
{
    // Upright on a flat road the contour's lowest point lies one free radius below the centre:
    // the loaded radius is the centre's height and the deflection the free radius minus it.
    tnc_api_tire *tire = make_initialised_tire(11104, "tyre_motorcycle_fittyp62.tir");
    ASSERT_NE(nullptr, tire);
    // Standing still, the free radius is Q_RE0 R0.
    const double free_radius = 0.99 * 0.3155;
    double time = 0.0;
    for (double z : {0.31, 0.305, 0.3}) {
        wheel_state s;
        s.z = z;
        time += 0.01;
        s.time = time;
        ASSERT_EQ(1, step(tire, s));
        const step_output out = read_output(tire);
        EXPECT_NEAR(out.varinf[k_loaded_radius], z, 1e-12);
        EXPECT_NEAR(out.varinf[k_deflection], free_radius - z, 1e-12);
        EXPECT_NEAR(out.varinf[k_contact_point_z], 0.0, 1e-12);
        EXPECT_GT(out.varinf[k_fz], 0.0);
    }
}

TEST_F(ContactMethods, EveryAcceptedCombinationRunsAndAllocatesNothing)
{
    const int modes[] = {11104, 11114, 11124, 11134, 11504, 11514, 11524, 11534, 11500};
    for (const char *file : {"tyre_car_fittyp62.tir", "tyre_motorcycle_fittyp62.tir"}) {
        for (int mode : modes) {
            for (int solver : {0, 1}) {
                tnc_api_tire *tire = make_initialised_tire(mode, file, solver);
                ASSERT_NE(nullptr, tire) << mode;
                size_t count = 0;
                ASSERT_EQ(1, tnc_api_tire_get_state_size(tire, &count));
                std::vector<double> states(count > 0 ? count : 1, 0.0);
                if (solver == 1 && count > 0) {
                    ASSERT_EQ(1, tnc_api_tire_get_initial_condition(tire, states.data(), nullptr, nullptr, 0));
                }
                tnc_memory_fail_after(0);
                for (int k = 0; k < 50; ++k) {
                    if (solver == 1 && count > 0) {
                        // the contact-patch size the host holds: grown towards its target
                        if (count > 6) {
                            states[5] = 0.0012 * k;
                            states[6] = 0.0008 * k;
                        }
                        ASSERT_EQ(1, tnc_api_tire_set_state(tire, states.data(), count));
                    }
                    ASSERT_EQ(1, step(tire, rolling(0.001 * k, 0.29))) << mode << " " << file << " " << k;
                }
                tnc_memory_fail_after(-1);
                EXPECT_EQ(0, tnc_memory_injected_failures()) << mode << " " << file;
                EXPECT_GT(read_output(tire).varinf[k_fz], 100.0) << mode << " " << file;
            }
        }
    }
    EXPECT_EQ(0, count_lines(3, ""));
}

TEST_F(ContactMethods, HostPatchSizeOfAnyValueKeepsTheOutputsFinite)
{
    tnc_api_tire *tire = make_initialised_tire(11504, "tyre_car_fittyp62.tir", 1);
    ASSERT_NE(nullptr, tire);
    size_t count = 0;
    ASSERT_EQ(1, tnc_api_tire_get_state_size(tire, &count));
    ASSERT_EQ(8u, count);
    double initial[8];
    ASSERT_EQ(1, tnc_api_tire_get_initial_condition(tire, initial, nullptr, nullptr, 0));
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -1.0, 1e300, 0.07};
    int k = 0;
    for (double length : values) {
        for (double width : values) {
            double states[8] = {0, 0, 0, 0, 0, length, width, 0};
            ASSERT_EQ(1, tnc_api_tire_set_state(tire, states, 8));
            // Non-finite states give non-finite derivatives: that update is refused and undone.
            // Any finite size, however large or negative, is stepped.
            const int stepped = step(tire, rolling(0.001 * ++k));
            if (std::isfinite(length) && std::isfinite(width)) {
                EXPECT_EQ(1, stepped) << length << " " << width;
            }
            const step_output out = read_output(tire);
            for (int i : {k_road_height, k_pitch, k_bank, k_loaded_radius}) {
                EXPECT_TRUE(std::isfinite(out.varinf[i])) << length << " " << width << " " << i;
            }
        }
    }
}

