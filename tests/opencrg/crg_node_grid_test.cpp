// The node grid finds the node a scan of the whole line finds: on every sample road, at points
// near the line, far beside it and far beyond its ends, and where nodes are equally near.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "crg_test_support.h"
#include "opencrg/crg_data_set.h"

namespace {

using namespace crg_test;

// data set, x, y => index of the nearest node by a scan from the start (the first of equals)
int scanned_nearest(const crg_data_set *ds, double x, double y)
{
    int best = 0;
    double best_d2 = INFINITY;
    for (int i = 0; i < ds->nu; ++i) {
        const double dx = x - ds->px[i];
        const double dy = y - ds->py[i];
        const double d2 = dx * dx + dy * dy;
        if (d2 < best_d2) {
            best_d2 = d2;
            best = i;
        }
    }
    return best;
}

class CrgNodeGrid : public ::testing::Test {
protected:
    void SetUp() override { CRG_SKIP_WITHOUT_DISK(); }
    message_capture messages_;
};

TEST_F(CrgNodeGrid, FindsTheNodeAScanFinds)
{
    for (const std::string &path : all_samples()) {
        loaded road(path);
        ASSERT_GT(road.id, 0) << path;
        const crg_data_set *ds = crg_data_set_find(road.id);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        const double length = (ds->nu - 1) * ds->du;
        for (int k = 0; k < 3000; ++k) {
            const int i = static_cast<int>((k * 7919L) % ds->nu);
            // Near the line, a road length away, and a thousand road lengths away.
            const double spread = k % 3 == 0 ? 2.0 : (k % 3 == 1 ? length : 1000.0 * length);
            const double x = ds->px[i] + spread * unit(random);
            const double y = ds->py[i] + spread * unit(random);
            ASSERT_EQ(crg_node_grid_nearest(ds, x, y), scanned_nearest(ds, x, y)) << path << " " << x << ", " << y;
        }
        // On the nodes themselves and halfway between neighbours (equally near, up to rounding).
        for (int i = 0; i + 1 < ds->nu; ++i) {
            ASSERT_EQ(crg_node_grid_nearest(ds, ds->px[i], ds->py[i]), scanned_nearest(ds, ds->px[i], ds->py[i]));
            const double x = 0.5 * (ds->px[i] + ds->px[i + 1]);
            const double y = 0.5 * (ds->py[i] + ds->py[i + 1]);
            ASSERT_EQ(crg_node_grid_nearest(ds, x, y), scanned_nearest(ds, x, y)) << path << " " << i;
        }
        // Beyond the range of the squares every node is infinitely far: the first one.
        EXPECT_EQ(crg_node_grid_nearest(ds, 1e300, -1e300), scanned_nearest(ds, 1e300, -1e300));
    }
}

} // namespace
