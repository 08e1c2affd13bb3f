// Modifiers: scalings, NaN handling and the rigid moves, checked against the unmodified road.
#include <gtest/gtest.h>

#include <math.h>

#include "crg_test_support.h"
#include "opencrg/crg_data_set.h"

namespace {

using namespace crg_test;

class CrgModifiers : public ::testing::Test {
protected:
    void SetUp() override { CRG_SKIP_WITHOUT_DISK(); }

    // modifier lines => road file with them as its modifier block (an empty block when none)
    std::string road_with(const std::string &modifiers, const std::string &extra_road = "", bool curved = true)
    {
        road r;
        r.nu = 9;
        r.nv = 5;
        r.dv = 0.5;
        r.v_right = -1.0;
        if (curved) {
            r.phi = [](int i) { return (i * i % 5) / 64.0; };
        }
        r.extra_road = "REFERENCE_LINE_START_X = 3.0\nREFERENCE_LINE_START_Y = -2.0\n" + extra_road;
        r.extra_blocks = "$ROAD_CRG_MODS\n" + modifiers + "$\n";
        const std::string path = scratch("road_" + std::to_string(counter_++) + ".crg");
        write_file(path, make_road(r, "KRBI"));
        return path;
    }
    int counter_ = 0;
    message_capture messages_;
};

// The grid scale multiplies the grid literally (0 flattens it); slope and banking scales
// multiply their constants; the reference line stays.
TEST_F(CrgModifiers, ScalesOfHeights)
{
    loaded plain(road_with("", "REFERENCE_LINE_START_B = 0.02\nREFERENCE_LINE_START_S = 0.01\n"));
    const std::string base = "REFERENCE_LINE_START_B = 0.02\nREFERENCE_LINE_START_S = 0.01\n";
    loaded doubled(road_with("SCALE_Z_GRID = 2\n", base));
    loaded flat(road_with("SCALE_Z_GRID = 0\nSCALE_SLOPE = 0\nSCALE_BANKING = 0\n", base));
    loaded banked(road_with("SCALE_BANKING = 3\n", base));
    loaded sloped(road_with("SCALE_SLOPE = -1\n", base));
    ASSERT_GT(plain.id, 0);
    const crg_data_set *ds = crg_data_set_find(plain.id);
    for (int i = 0; i < 8; ++i) {
        for (double v_offset : {-0.8, 0.0, 0.3, 0.9}) {
            double v = v_offset;
            double x, y, h;
            crg_eval_uv2xy(ds, 0.9 * i, v, &x, &y, &h);
            // the point's own u, v (across a curved line they differ a little from the offsets)
            crg_search_state search = {};
            double u = 0.0;
            crg_eval_xy2uv(ds, &search, x, y, &u, &v);
            const double grid = plain.z(x, y) - 0.01 * u - 0.02 * v;
            EXPECT_NEAR(doubled.z(x, y), 2.0 * grid + 0.01 * u + 0.02 * v, 1e-7);
            EXPECT_NEAR(flat.z(x, y), 0.0, 1e-12);
            EXPECT_NEAR(banked.z(x, y), grid + 0.01 * u + 0.06 * v, 1e-7);
            EXPECT_NEAR(sloped.z(x, y), grid - 0.01 * u + 0.02 * v, 1e-7);
        }
    }
}

// Length and width scales stretch the road: the stretched point has the original height.
TEST_F(CrgModifiers, ScalesOfLengthAndWidth)
{
    loaded plain(road_with("", "", false));
    loaded stretched(road_with("SCALE_LENGTH = 2\nSCALE_WIDTH = 0.5\n", "", false));
    ASSERT_GT(stretched.id, 0);
    const crg_data_set *a = crg_data_set_find(plain.id);
    const crg_data_set *b = crg_data_set_find(stretched.id);
    for (double u = 0.0; u <= 8.0; u += 0.7) {
        for (double v = -1.0; v <= 1.0; v += 0.4) {
            double xa, ya, xb, yb, h;
            crg_eval_uv2xy(a, u, v, &xa, &ya, &h);
            crg_eval_uv2xy(b, 2.0 * u, 0.5 * v, &xb, &yb, &h);
            EXPECT_NEAR(stretched.z(xb, yb), plain.z(xa, ya), 1e-6) << u << ", " << v;
        }
    }
}

// A curvature scale of 0 straightens the line along the start heading.
TEST_F(CrgModifiers, CurvatureScaleZeroStraightens)
{
    loaded straight(road_with("SCALE_CURVATURE = 0\n"));
    ASSERT_GT(straight.id, 0);
    const crg_data_set *ds = crg_data_set_find(straight.id);
    for (int i = 0; i < ds->nu; ++i) {
        EXPECT_NEAR(ds->px[i], 3.0 + i * ds->du, 1e-12);
        EXPECT_NEAR(ds->py[i], -2.0, 1e-12);
    }
}

// NaN modes: kept (failed query), replaced by the offset, copied from the neighbour plus offset.
TEST_F(CrgModifiers, NanModes)
{
    std::string text = minimal_road();
    text.replace(text.find("  0.020000  0.050000"), 10, "  ********");
    const struct {
        const char *modifiers;
        bool answered;
        double z; // at the gap (u = 2, v = 0)
    } cases[] = {
        {"", false, 0.0},
        {"GRID_NAN_MODE = 0\n", false, 0.0},
        {"GRID_NAN_MODE = 1\nGRID_NAN_OFFSET = 0.5\n", true, 0.5},
        {"GRID_NAN_MODE = 2\nGRID_NAN_OFFSET = 0.5\n", true, -0.01 + 0.5},
        {"GRID_NAN_MODE = 2\n", true, -0.01},
    };
    for (const auto &c : cases) {
        std::string file = text;
        file.replace(file.find("$$$$"), 4, std::string("$ROAD_CRG_MODS\n") + c.modifiers + "$\n$$$$");
        const std::string path = scratch("nan_" + std::to_string(&c - cases) + ".crg");
        write_file(path, file);
        loaded road(path);
        ASSERT_GT(road.id, 0);
        double z = -7.0;
        EXPECT_EQ(crgEvalxy2z(road.cp, 2.0, 0.0, &z), c.answered ? 1 : 0) << c.modifiers;
        EXPECT_NEAR(z, c.z, 1e-7) << c.modifiers;
    }
}

// A reference point moves the road so that it lands on the given position, heading and height;
// a rotation offset turns it about the given centre and shifts it. Heights travel with the road.
TEST_F(CrgModifiers, RigidMoves)
{
    loaded plain(road_with(""));
    loaded by_point(road_with("REFPOINT_U = 4.0\nREFPOINT_V = 0.5\nREFPOINT_X = 100\nREFPOINT_Y = 50\n"
                              "REFPOINT_PHI = 1.0\nREFPOINT_Z = 2.0\n"));
    loaded by_offset(road_with("REFLINE_ROTCENTER_X = 1.0\nREFLINE_ROTCENTER_Y = 1.0\nREFLINE_OFFSET_PHI = 0.5\n"
                               "REFLINE_OFFSET_X = -4\nREFLINE_OFFSET_Y = 7\nREFLINE_OFFSET_Z = 0.25\n"));
    ASSERT_GT(by_point.id, 0);
    ASSERT_GT(by_offset.id, 0);
    const crg_data_set *ds = crg_data_set_find(plain.id);
    const crg_data_set *moved = crg_data_set_find(by_point.id);
    double x0, y0, h0;
    crg_eval_uv2xy(moved, 4.0, 0.5, &x0, &y0, &h0);
    EXPECT_NEAR(x0, 100.0, 1e-9);
    EXPECT_NEAR(y0, 50.0, 1e-9);
    EXPECT_NEAR(h0, 1.0, 1e-9);
    EXPECT_NEAR(by_point.z(100.0, 50.0), 2.0, 1e-9);
    double xr, yr, hr;
    crg_eval_uv2xy(ds, 4.0, 0.5, &xr, &yr, &hr);
    const double z_source = plain.z(xr, yr);
    for (double u = 0.0; u <= 8.0; u += 0.9) {
        for (double v = -1.0; v <= 1.0; v += 0.5) {
            double x, y, h;
            crg_eval_uv2xy(ds, u, v, &x, &y, &h);
            const double z = plain.z(x, y);
            // the same point after the move by reference point
            const double a = 1.0 - hr;
            const double mx = 100.0 + cos(a) * (x - xr) - sin(a) * (y - yr);
            const double my = 50.0 + sin(a) * (x - xr) + cos(a) * (y - yr);
            EXPECT_NEAR(by_point.z(mx, my), z - z_source + 2.0, 1e-6) << u << ", " << v;
            // and after the rotation offset
            const double ox = 1.0 + cos(0.5) * (x - 1.0) - sin(0.5) * (y - 1.0) - 4.0;
            const double oy = 1.0 + sin(0.5) * (x - 1.0) + cos(0.5) * (y - 1.0) + 7.0;
            EXPECT_NEAR(by_offset.z(ox, oy), z + 0.25, 1e-6) << u << ", " << v;
        }
    }
}

// Without a modifier block a road is placed with its start at the origin, heading 0, height 0;
// applying the modifiers again changes nothing.
TEST_F(CrgModifiers, DefaultsPlaceTheStartAtTheOrigin)
{
    road r;
    r.phi = [](int i) { return 0.3 + i / 64.0; };
    r.extra_road = "REFERENCE_LINE_START_X = 30\nREFERENCE_LINE_START_Y = 20\nREFERENCE_LINE_START_PHI = 0.3\n"
                   "REFERENCE_LINE_START_Z = 5\n";
    const std::string path = scratch("defaults.crg");
    write_file(path, make_road(r, "LDFI"));
    loaded placed(path);
    ASSERT_GT(placed.id, 0);
    const crg_data_set *ds = crg_data_set_find(placed.id);
    EXPECT_NEAR(ds->px[0], 0.0, 1e-12);
    EXPECT_NEAR(ds->py[0], 0.0, 1e-12);
    EXPECT_NEAR(ds->phi_start, 0.0, 1e-12);
    EXPECT_NEAR(placed.z(0.0, 0.0), 0.0, 1e-12);
    const double before = placed.z(2.2, 0.4);
    crgDataSetModifiersApply(placed.id);
    EXPECT_EQ(placed.z(2.2, 0.4), before);
    EXPECT_NEAR(ds->px[0], 0.0, 1e-12);
}

// A heading channel with an end point: the line is bent to end there exactly.
TEST_F(CrgModifiers, EndPointCorrectsTheHeadingDrift)
{
    road r;
    r.nu = 11;
    r.phi = [](int i) { return i == 0 ? 0.0 : 0.01; };
    r.extra_road = "REFERENCE_LINE_END_X = 10.0\nREFERENCE_LINE_END_Y = 0.0\n";
    r.extra_blocks = "$ROAD_CRG_MODS\n$\n";
    const std::string path = scratch("end_point.crg");
    write_file(path, make_road(r, "LDFI"));
    loaded road(path);
    ASSERT_GT(road.id, 0);
    const crg_data_set *ds = crg_data_set_find(road.id);
    EXPECT_NEAR(ds->px[10], 10.0, 1e-12);
    EXPECT_NEAR(ds->py[10], 0.0, 1e-12);
    EXPECT_NEAR(ds->px[0], 0.0, 1e-12);
    // In between the line stays within the drift of the two integrations.
    for (int i = 0; i < ds->nu; ++i) {
        EXPECT_LT(fabs(ds->py[i]), 10 * sin(0.01));
    }
}

} // namespace
