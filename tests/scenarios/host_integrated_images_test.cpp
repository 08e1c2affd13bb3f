// A host that integrates the tyre's states and now and then hands it states that are not numbers:
// the failed update keeps nothing of them, so the tyre's image stays that of its last good update,
// byte for byte, the tyre takes back every image it writes, its initial conditions stay finite, and
// it goes on as a twin that never took the detour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::host_lines;
using api_test::internal_state_image;
using api_test::manoeuvre;
using api_test::step_output;

constexpr double k_step = 0.001;

class HostIntegratedImages : public ApiTest {
protected:
    // use mode => a thermal tyre (temperature mode 2) whose states the host integrates
    tnc_api_tire *make_hosted(int use_mode)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                         tire, api_test::data_file("tyre_car_fittyp70.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire, 2));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, 1));
        EXPECT_EQ(1, tnc_api_tire_set_rigid_ring_initialization_cycles(tire, 20));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }

    // tyre, time => the manoeuvre's inputs of that time stored and one update run; its result
    static int update_at(tnc_api_tire *tire, double time)
    {
        return step(tire, manoeuvre(time));
    }

    // tyre, host states, time => the initial conditions at that time into the states; the call's result
    static int initial_conditions(tnc_api_tire *tire, std::vector<double> *p_states, double time)
    {
        const std::array<double, 21> in = api_test::make_input(manoeuvre(time));
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
        // The call zeroes a buffer of the image's size once the host has asked for that size.
        std::vector<unsigned char> buffer(4096, 0xEE);
        return tnc_api_tire_get_initial_condition(tire, p_states->data(), nullptr, buffer.data(), buffer.size());
    }
};

// image, tyre => true when the tyre takes the image back without a word
bool takes_back(tnc_api_tire *tire, const std::vector<unsigned char> &image)
{
    host_lines().clear();
    const int taken = tnc_api_tire_set_internal_state(tire, image.data(), static_cast<int>(image.size()));
    return taken == 1 && host_lines().empty();
}

TEST_F(HostIntegratedImages, AFailedUpdateKeepsNothingOfTheHostsStates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int use_mode : {11114, 11134}) {
        SCOPED_TRACE(use_mode);
        tnc_api_tire *tire = make_hosted(use_mode);
        tnc_api_tire *twin = make_hosted(use_mode);
        ASSERT_NE(nullptr, tire);
        ASSERT_NE(nullptr, twin);
        size_t n = 0;
        ASSERT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
        std::vector<double> y(n, 0.0);
        std::vector<double> y_twin(n, 0.0);
        ASSERT_EQ(1, initial_conditions(tire, &y, 0.0));
        ASSERT_EQ(1, initial_conditions(twin, &y_twin, 0.0));
        int failed_updates = 0;
        for (int k = 0; k < 240; ++k) {
            const double time = k_step * k;
            step_output expected{};
            ASSERT_TRUE(api_test::host_rk4_step(
                twin, y_twin, k_step, [&](double a) { return update_at(twin, time + a * k_step); }, &y_twin,
                &expected));
            if (k % 20 == 7) {
                // The detour: one state, or every state, not a number. The update fails and the
                // image stays that of the last good update. Host index 7 is never read: a number
                // there or not, the update is the first stage's, at its time and states.
                const std::vector<unsigned char> before = internal_state_image(tire);
                std::vector<double> bad = y;
                const size_t index = static_cast<size_t>(k / 20) % n;
                if (k % 40 == 7) {
                    bad.assign(n, nan);
                } else {
                    bad[index] = nan;
                }
                ASSERT_EQ(1, tnc_api_tire_set_state(tire, bad.data(), n));
                if (k % 40 != 7 && index == 7) {
                    EXPECT_EQ(1, update_at(tire, time)) << "step " << k;
                } else {
                    host_lines().clear();
                    EXPECT_EQ(0, update_at(tire, time)) << "step " << k;
                    const size_t first_bad = k % 40 == 7 ? 0 : index;
                    EXPECT_EQ(1u, host_lines().size()) << "step " << k;
                    EXPECT_EQ(1, api_test::count_lines(3, "Input error : host state " + std::to_string(first_bad) +
                                                              " is not a finite number"))
                        << "step " << k;
                    EXPECT_EQ(before, internal_state_image(tire)) << "step " << k;
                    ++failed_updates;
                }
                EXPECT_TRUE(takes_back(tire, internal_state_image(tire))) << "step " << k;
            }
            step_output hosted{};
            ASSERT_TRUE(api_test::host_rk4_step(
                tire, y, k_step, [&](double a) { return update_at(tire, time + a * k_step); }, &y, &hosted));
            ASSERT_TRUE(takes_back(tire, internal_state_image(tire))) << "step " << k;
            api_test::expect_identical({expected}, {hosted});
        }
        EXPECT_EQ(use_mode == 11134 ? 11 : 12, failed_updates);
        // The states went somewhere: the comparison is not between two resting tyres.
        EXPECT_GT(std::fabs(api_test::read_output(tire).force[1]), 100.0);

        // After a failed update the initial conditions are finite: those of the last good states.
        std::vector<double> bad(n, nan);
        ASSERT_EQ(1, tnc_api_tire_set_state(tire, bad.data(), n));
        EXPECT_EQ(0, update_at(tire, 0.24));
        std::vector<double> initial(n, nan);
        ASSERT_EQ(1, initial_conditions(tire, &initial, 0.24));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(std::isfinite(initial[i])) << "state " << i;
        }
    }
}

} // namespace
