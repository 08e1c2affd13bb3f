// What each contact method sees of a short obstacle, through the exported interface and a host
// road: the smooth-road contact samples four points a quarter of the radius before, behind and
// beside the point under the centre, so it misses a cleat right under the wheel and shows a bump
// shorter than the wheel as two humps; the enveloping contact follows both as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::data_file;
using api_test::read_output;
using api_test::wheel_state;

constexpr int k_road_height = 36;
constexpr double k_obstacle_start = 2.0;
constexpr double k_radius = 0.3135; // UNLOADED_RADIUS of the tyre data
constexpr double k_pi = 3.14159265358979323846;

// An obstacle across the road at x from k_obstacle_start: a cleat (a block of constant height) or
// a bump (one cosine wave).
struct obstacle {
    double length;
    double height;
    bool cleat;
};

double obstacle_height(const obstacle &o, double x)
{
    const double s = x - k_obstacle_start;
    if (s < 0.0 || s > o.length) {
        return 0.0;
    }
    return o.cleat ? o.height : o.height * 0.5 * (1.0 - std::cos(2.0 * k_pi * s / o.length));
}

int obstacle_road(double time, size_t n, const double *xyz, double *height, double *properties, void *user_data)
{
    (void)time;
    (void)properties;
    const obstacle *o = static_cast<const obstacle *>(user_data);
    for (size_t k = 0; k < n; ++k) {
        height[k] = obstacle_height(*o, xyz[3 * k]);
    }
    return 1;
}

class ContactSampling : public ApiTest {
protected:
    // use mode, obstacle => the effective road height (output 36) at wheel centres 1 mm apart
    // over the obstacle, rolling slowly at a constant centre height
    std::vector<double> road_heights(int use_mode, obstacle *o)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_external_road_callback(tire, obstacle_road, 3000, o));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        std::vector<double> heights;
        for (int k = 0; k <= 1000; ++k) {
            wheel_state s;
            s.time = 0.001 * k;
            s.x = k_obstacle_start - 0.5 + 0.001 * k;
            s.vx = 1.0;
            s.omega = 1.0 / 0.302;
            EXPECT_EQ(1, step(tire, s)) << k;
            heights.push_back(read_output(tire).varinf[k_road_height]);
        }
        return heights;
    }
};

// centre x => index of that centre in road_heights
size_t at(double x)
{
    return static_cast<size_t>(std::lround((x - (k_obstacle_start - 0.5)) / 0.001));
}

} // namespace

TEST_F(ContactSampling, ACleatRightUnderTheWheelIsMissedByTheSmoothContactOnly)
{
    obstacle cleat{0.02, 0.01, true};
    const std::vector<double> smooth = road_heights(1104, &cleat);
    const std::vector<double> enveloping = road_heights(1504, &cleat);
    const size_t under = at(k_obstacle_start + 0.01);
    EXPECT_EQ(0.0, smooth[under]);
    EXPECT_GT(enveloping[under], 0.3 * cleat.height);
    // The smooth contact meets the cleat where one of its sample pairs stands on it, a quarter of
    // the radius before and behind the centre, at half the cleat's height.
    EXPECT_NEAR(0.5 * cleat.height, smooth[at(k_obstacle_start + 0.01 - 0.25 * k_radius)], 1e-3 * cleat.height);
    EXPECT_NEAR(0.5 * cleat.height, smooth[at(k_obstacle_start + 0.01 + 0.25 * k_radius)], 1e-3 * cleat.height);
    EXPECT_EQ(0, count_lines(3, ""));
}

TEST_F(ContactSampling, ABumpShorterThanTheWheelIsOneHumpOnlyToTheEnvelopingContact)
{
    obstacle bump{0.3, 0.01, false};
    const size_t first = at(k_obstacle_start - 0.1);
    const size_t middle = at(k_obstacle_start + 0.15);
    const size_t last = at(k_obstacle_start + 0.4);
    // heights => the highest before and after the middle of the bump
    auto sides = [&](const std::vector<double> &h, double *before, double *after) {
        *before = *std::max_element(h.begin() + first, h.begin() + middle);
        *after = *std::max_element(h.begin() + middle + 1, h.begin() + last);
    };
    double before = 0.0;
    double after = 0.0;
    const std::vector<double> smooth = road_heights(1104, &bump);
    sides(smooth, &before, &after);
    // Two humps of about half the bump's height, with a dip where the wheel stands on its top.
    EXPECT_GT(before, smooth[middle] + 0.02 * bump.height);
    EXPECT_GT(after, smooth[middle] + 0.02 * bump.height);
    EXPECT_LT(std::max(before, after), 0.51 * bump.height);

    const std::vector<double> enveloping = road_heights(1504, &bump);
    sides(enveloping, &before, &after);
    // One hump, highest where the wheel stands on the top.
    EXPECT_GT(enveloping[middle], 0.98 * std::max(before, after));
    EXPECT_GT(enveloping[middle], 0.6 * bump.height);
    EXPECT_EQ(0, count_lines(3, ""));
}
