// Evaluation at x, y: grid nodes, the u/v mapping along curved lines, continuity, the search
// history, border modes, NaN gaps, and the sample roads.
#include <gtest/gtest.h>

#include <math.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "crg_test_support.h"
#include "generic/tnc_memory.h"
#include "opencrg/crg_data_set.h"

namespace {

using namespace crg_test;

class CrgEval : public ::testing::Test {
protected:
    void SetUp() override { CRG_SKIP_WITHOUT_DISK(); }
    message_capture messages_;
};

// A road left where its file puts it (empty modifier block) answers its grid values at the nodes.
TEST_F(CrgEval, StraightRoadAnswersItsGridAtTheNodes)
{
    road r;
    r.nu = 7;
    r.nv = 5;
    r.du = 0.5;
    r.dv = 0.25;
    r.v_right = -0.5;
    r.extra_blocks = "$ROAD_CRG_MODS\n$\n";
    const std::string path = scratch("nodes.crg");
    write_file(path, make_road(r, "LRFI"));
    loaded road(path);
    ASSERT_GT(road.id, 0);
    for (int i = 0; i < r.nu; ++i) {
        for (int j = 0; j < r.nv; ++j) {
            EXPECT_EQ(road.z(i * r.du, r.v_right + j * r.dv), static_cast<float>(r.z(i, j))) << i << ", " << j;
        }
    }
}

// x, y => the point's u, v from a fresh search
void fresh_uv(const crg_data_set *ds, double x, double y, double *u, double *v)
{
    crg_search_state search = {};
    crg_eval_xy2uv(ds, &search, x, y, u, v);
}

// Along curved, circular and arc lines, u and v found from x, y give back the point, on the
// road and on its straight continuations.
TEST_F(CrgEval, CurvedLinesMapBackToTheirPoints)
{
    for (const char *name : {"handmade_curved.crg", "handmade_circle.crg", "handmade_arc.crg",
                             "handmade_curved_banked_sloped.crg"}) {
        loaded road(sample(name));
        ASSERT_GT(road.id, 0) << name;
        const crg_data_set *ds = crg_data_set_find(road.id);
        ASSERT_NE(ds, nullptr);
        const double u_last = ds->u_first + (ds->nu - 1) * ds->du;
        for (double u = ds->u_first - 3.0; u <= u_last + 3.0; u += ds->du / 7.0) {
            for (double v = -1.5; v <= 1.5; v += 0.25) {
                double x, y, heading, u2, v2;
                crg_eval_uv2xy(ds, u, v, &x, &y, &heading);
                fresh_uv(ds, x, y, &u2, &v2);
                EXPECT_NEAR(u2, u, 1e-9) << name;
                EXPECT_NEAR(v2, v, 1e-9) << name;
            }
        }
    }
}

// The surface has no steps: crossing a bisector of the reference line (the border between two
// segments, and between two cross sections) by a nanometre changes the height by far less than
// a micrometre.
TEST_F(CrgEval, SurfaceIsContinuous)
{
    for (const std::string &path : {sample("handmade_curved_banked_sloped.crg"), sample("handmade_circle.crg"),
                                    sample("handmade_arc.crg"), belgian_block()}) {
        loaded road(path);
        ASSERT_GT(road.id, 0) << path;
        const crg_data_set *ds = crg_data_set_find(road.id);
        const int rows = std::min(ds->nu - 1, 80);
        for (int i = 1; i < rows; ++i) {
            const double cx = ds->px[i + 1] - ds->px[i - 1];
            const double cy = ds->py[i + 1] - ds->py[i - 1];
            const double length = hypot(cx, cy);
            for (int j = 0; j < 7; ++j) {
                const double v = ds->v[0] + (ds->v[ds->nv - 1] - ds->v[0]) * (j + 0.37) / 7.0;
                const double x = ds->px[i] - v * cy / length;
                const double y = ds->py[i] + v * cx / length;
                const double before = road.z(x - 1e-9 * cx / length, y - 1e-9 * cy / length);
                const double after = road.z(x + 1e-9 * cx / length, y + 1e-9 * cy / length);
                EXPECT_NEAR(before, after, 1e-7) << path << " node " << i << " v " << v;
            }
        }
    }
}

// One contact point queried in any order answers exactly what fresh contact points answer: in
// order, reversed, shuffled, and as a tyre asks (each group of four points twice in turn).
TEST_F(CrgEval, QueryOrderDoesNotChangeHeights)
{
    for (const std::string &path : all_samples()) {
        loaded road(path);
        ASSERT_GT(road.id, 0);
        std::vector<std::pair<double, double>> points;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> spread(-1.0, 1.0);
        const crg_data_set *ds = crg_data_set_find(road.id);
        for (int k = 0; k < 400; ++k) {
            const double u = ds->u_first + (ds->nu - 1) * ds->du * (k / 400.0);
            double x, y, h;
            crg_eval_uv2xy(ds, u, 1.4 * spread(random), &x, &y, &h);
            points.push_back({x, y});
        }
        std::vector<double> fresh;
        for (const auto &p : points) {
            const int cp = crgContactPointCreate(road.id);
            double z = 0.0;
            crgEvalxy2z(cp, p.first, p.second, &z);
            fresh.push_back(z);
            crgContactPointDelete(cp);
        }
        std::vector<size_t> order(points.size());
        for (size_t k = 0; k < order.size(); ++k) {
            order[k] = k;
        }
        for (int pass = 0; pass < 3; ++pass) {
            if (pass == 1) {
                std::reverse(order.begin(), order.end());
            } else if (pass == 2) {
                std::shuffle(order.begin(), order.end(), random);
            }
            for (size_t k : order) {
                EXPECT_EQ(road.z(points[k].first, points[k].second), fresh[k]) << path << " pass " << pass;
            }
        }
        for (size_t group = 0; group + 4 <= points.size(); group += 4) {
            for (size_t k = 0; k < 8; ++k) {
                const auto &p = points[group + k % 4];
                EXPECT_EQ(road.z(p.first, p.second), fresh[group + k % 4]) << path << " group " << group;
            }
        }
    }
}

// One contact point following paths beside the road (2 to 40 m from its reference line, on either
// side) and past both its ends (up to 200 m) answers exactly what fresh contact points answer,
// which search from the nearest node: also on the circle and arc, whose bisectors cross near their
// centres.
TEST_F(CrgEval, PathsBesideAndPastTheRoadAnswerWhatFreshSearchesAnswer)
{
    for (const std::string &path : all_samples()) {
        loaded road(path);
        ASSERT_GT(road.id, 0);
        const crg_data_set *ds = crg_data_set_find(road.id);
        const double length = (ds->nu - 1) * ds->du;
        std::vector<std::pair<double, double>> points;
        for (double beside : {2.0, -2.0, 7.5, -7.5, 40.0, -40.0}) {
            for (int k = 0; k <= 300; ++k) {
                double x, y, h;
                crg_eval_uv2xy(ds, ds->u_first + length * k / 300.0, beside + 0.3 * sin(0.1 * k), &x, &y, &h);
                points.push_back({x, y});
            }
        }
        for (double along : {1.0, -1.0}) {
            for (int k = 0; k <= 400; ++k) {
                const double u = along > 0.0 ? ds->u_first + length + 0.5 * k : ds->u_first - 0.5 * k;
                double x, y, h;
                crg_eval_uv2xy(ds, u, 3.0 * sin(0.05 * k), &x, &y, &h);
                points.push_back({x, y});
            }
        }
        // In order, then jumping to and fro, so that walks start far from their points too.
        const size_t count = points.size();
        for (size_t k = 0; k < count; ++k) {
            points.push_back(points[k % 2 == 0 ? k / 2 : count - 1 - k / 2]);
        }
        for (const auto &p : points) {
            const int cp = crgContactPointCreate(road.id);
            double fresh = 0.0;
            const int fresh_status = crgEvalxy2z(cp, p.first, p.second, &fresh);
            crgContactPointDelete(cp);
            double z = 0.0;
            ASSERT_EQ(crgEvalxy2z(road.cp, p.first, p.second, &z), fresh_status) << path;
            ASSERT_EQ(z, fresh) << path << " at " << p.first << ", " << p.second;
        }
    }
}

// Many points in one call are answered as one call each answers them: on every sample road and
// its surroundings, for rows of points (as the enveloping contact asks), for a few points (which
// are kept as single answers are), with refusals outside the road in border mode 0 and for points
// that are not finite.
TEST_F(CrgEval, PointsInOneCallAreAnsweredAsOneByOne)
{
    std::vector<std::string> paths = all_samples();
    road refusing;
    refusing.extra_blocks = "$ROAD_CRG_OPTS\nBORDER_MODE_U = 0\nBORDER_MODE_V = 0\n$\n";
    paths.push_back(scratch("refusing.crg"));
    write_file(paths.back(), make_road(refusing, "LRFI"));
    for (const std::string &path : paths) {
        loaded one_by_one(path);
        loaded batch(path);
        ASSERT_GT(one_by_one.id, 0);
        const crg_data_set *ds = crg_data_set_find(batch.id);
        const double length = (ds->nu - 1) * ds->du;
        for (int row = 0; row < 40; ++row) {
            // A row of points 3 mm apart, as long as an ellipse, turned and placed anywhere around
            // the road.
            const unsigned int n = row % 8 == 0 ? 3 : 83;
            double x0, y0, h;
            crg_eval_uv2xy(ds, ds->u_first - 2.0 + (length + 4.0) * row / 40.0, 4.0 * sin(1.7 * row), &x0, &y0, &h);
            const double heading = 0.3 * row;
            std::vector<double> xyz(3 * n);
            for (unsigned int k = 0; k < n; ++k) {
                xyz[3 * k] = x0 + 0.003 * k * cos(heading);
                xyz[3 * k + 1] = y0 + 0.003 * k * sin(heading);
                xyz[3 * k + 2] = -1.0;
            }
            if (row == 5) {
                xyz[3 * 7] = NAN;
            }
            int expected = 1;
            std::vector<double> single(n);
            for (unsigned int k = 0; k < n; ++k) {
                single[k] = -1.0;
                expected &= crgEvalxy2z(one_by_one.cp, xyz[3 * k], xyz[3 * k + 1], &single[k]);
            }
            ASSERT_EQ(crgEvalxy2zPoints(batch.cp, n, &xyz[0], &xyz[1], &xyz[2], 3), expected) << path << " " << row;
            for (unsigned int k = 0; k < n; ++k) {
                ASSERT_EQ(xyz[3 * k + 2], single[k]) << path << " row " << row << " point " << k;
            }
        }
    }
    double z = 1.0;
    const double x = 0.0;
    EXPECT_EQ(crgEvalxy2zPoints(-1, 1, &x, &x, &z, 1), 0);
    EXPECT_EQ(z, 0.0);
}

struct border_case {
    int mode;
    double u;
    double v;
    bool answered;
    double z; // expected, with the base road z = 0.1 u + 0.01 v on 0..4 x -1..1
};

// Border modes in u and v: refuse, offset only, keep last plus offset, repeat, mirror.
TEST_F(CrgEval, BorderModes)
{
    const border_case cases[] = {
        {0, 2.0, 0.5, true, 0.205},  {0, 4.5, 0.5, false, 0.0},  {0, 2.0, 1.5, false, 0.0},
        {1, 4.5, 0.5, true, 0.25},   {1, 2.0, -1.5, true, 0.125}, {1, 2.0, 0.5, true, 0.205},
        {2, 5.0, 0.5, true, 0.655},  {2, 2.0, -3.0, true, 0.315}, {2, -1.0, 2.0, true, 0.26 + 0.125},
        {3, 5.0, 0.5, true, 0.105},  {3, -1.0, 0.5, true, 0.305}, {3, 2.0, 1.5, true, 0.195},
        {4, 5.0, 0.5, true, 0.305},  {4, -1.0, 0.5, true, 0.105}, {4, 2.0, 1.5, true, 0.205},
    };
    for (const border_case &c : cases) {
        road r;
        r.z = [](int i, int j) { return 0.1 * i + 0.01 * (j - 1); };
        r.extra_blocks = "$ROAD_CRG_MODS\n$\n$ROAD_CRG_OPTS\nBORDER_MODE_U = " + std::to_string(c.mode) +
                         "\nBORDER_MODE_V = " + std::to_string(c.mode) +
                         "\nBORDER_OFFSET_U = 0.25\nBORDER_OFFSET_V = 0.125\n$\n";
        const std::string path = scratch("border_" + std::to_string(c.mode) + ".crg");
        write_file(path, make_road(r, "LDFI"));
        loaded road(path);
        ASSERT_GT(road.id, 0);
        // Asked twice: the second answer, refusals included, is the first.
        for (int ask = 0; ask < 2; ++ask) {
            double z = -1.0;
            EXPECT_EQ(crgEvalxy2z(road.cp, c.u, c.v, &z), c.answered ? 1 : 0) << c.mode << " " << c.u << ", " << c.v;
            EXPECT_NEAR(z, c.z, 1e-7) << c.mode << " " << c.u << ", " << c.v;
        }
    }
}

// The sample with border options (its road included through a path three levels up) adds its
// offsets beyond the borders of the included road.
TEST_F(CrgEval, SampleBorderOptions)
{
    const std::string layout = scratch("layout");
    std::filesystem::create_directories(layout + "/a/b/c");
    std::filesystem::create_directories(layout + "/crg-txt");
    std::filesystem::copy_file(sample("handmade_sloped_opts.crg"), layout + "/crg-txt/handmade_sloped_opt.crg",
                               std::filesystem::copy_options::overwrite_existing);
    resource_dir dir(layout + "/a/b/c");
    loaded with_options(sample_dir() + "/crg-ref/testOptionBorderMode.crg");
    ASSERT_GT(with_options.id, 0);
    loaded plain(layout + "/crg-txt/handmade_sloped_opt.crg");
    ASSERT_GT(plain.id, 0);
    // Inside, the control file's empty modifier block leaves the road unplaced; compare the
    // differences, which placing does not change.
    const double inside = with_options.z(10.0, 0.3) - with_options.z(5.0, 0.3);
    EXPECT_NEAR(inside, plain.z(10.0, 0.3) - plain.z(5.0, 0.3), 1e-9);
    EXPECT_NEAR(with_options.z(30.0, 0.3) - with_options.z(22.0, 0.3), 1.0, 1e-9);  // past the end
    EXPECT_NEAR(with_options.z(10.0, 2.5) - with_options.z(10.0, 1.5), 1.0, 1e-9);  // beside the road
    EXPECT_NEAR(with_options.z(30.0, 2.5) - with_options.z(22.0, 1.5), 2.0, 1e-9);  // both
}

// A NaN kept in the grid (empty modifier block) is a failed query, not a height; the default
// NaN handling fills it from its neighbour on the lower-v side, a leading one from the first
// valid value.
TEST_F(CrgEval, KeptNanIsAFailedQuery)
{
    std::string text = minimal_road();
    // Row 2 (u = 2): a leading gap; row 3 (u = 3): an interior gap.
    text.replace(text.find(" -0.010000"), 10, "**********");
    text.replace(text.find("  0.030000"), 10, "   *******");
    const std::string filled = scratch("nan_filled.crg");
    write_file(filled, text);
    text.replace(text.find("$$$$"), 4, "$ROAD_CRG_MODS\n$\n$$$$");
    const std::string kept = scratch("nan_kept.crg");
    write_file(kept, text);

    loaded keeping(kept);
    ASSERT_GT(keeping.id, 0);
    for (int ask = 0; ask < 2; ++ask) {
        double z = 5.0;
        EXPECT_EQ(crgEvalxy2z(keeping.cp, 2.0, -0.5, &z), 0);
        EXPECT_EQ(z, 0.0);
        EXPECT_EQ(crgEvalxy2z(keeping.cp, 0.5, 0.5, &z), 1);
    }

    loaded filling(filled);
    ASSERT_GT(filling.id, 0);
    EXPECT_NEAR(filling.z(2.0, -1.0), 0.02, 1e-7);
    EXPECT_NEAR(filling.z(3.0, 0.0), -0.005, 1e-7);
}

// A contact point made before the modifiers are applied answers on the modified road afterwards,
// also for points it was asked before.
TEST_F(CrgEval, ContactPointFollowsModifiersAppliedLater)
{
    road r;
    r.extra_blocks = "$ROAD_CRG_MODS\nREFLINE_OFFSET_PHI = 0.5\nREFLINE_OFFSET_X = 0.25\nREFLINE_OFFSET_Z = 0.125\n$\n";
    const std::string path = scratch("modified_later.crg");
    write_file(path, make_road(r, "LRFI"));
    loaded early(path, false);
    ASSERT_GT(early.id, 0);
    const double points[][2] = {{1.5, 0.25}, {2.0, -0.5}, {3.25, 0.0}, {0.5, 0.75}};
    std::vector<double> before;
    for (const auto &p : points) {
        before.push_back(early.z(p[0], p[1]));
    }
    crgDataSetModifiersApply(early.id);
    const int fresh = crgContactPointCreate(early.id);
    for (size_t k = 0; k < before.size(); ++k) {
        double z = 0.0;
        ASSERT_EQ(crgEvalxy2z(fresh, points[k][0], points[k][1], &z), 1);
        EXPECT_EQ(early.z(points[k][0], points[k][1]), z) << k;
        EXPECT_NE(z, before[k]) << k;
    }
}

// Queries take no memory: with every allocation refused they answer as before.
TEST_F(CrgEval, QueriesNeverAllocate)
{
    loaded road(belgian_block());
    ASSERT_GT(road.id, 0);
    std::vector<double> expected;
    for (double x = -1.0; x < 11.0; x += 0.05) {
        expected.push_back(road.z(x, 0.3 * sin(x)));
    }
    tnc_memory_fail_after(0);
    size_t k = 0;
    for (double x = -1.0; x < 11.0; x += 0.05) {
        EXPECT_EQ(road.z(x, 0.3 * sin(x)), expected[k++]);
    }
    const long refused = tnc_memory_injected_failures();
    tnc_memory_fail_after(-1);
    EXPECT_EQ(refused, 0);
}

TEST_F(CrgEval, UnknownContactPointFails)
{
    double z = 3.0;
    EXPECT_EQ(crgEvalxy2z(-1, 0.0, 0.0, &z), 0);
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(crgEvalxy2z(12345, 0.0, 0.0, &z), 0);
    EXPECT_EQ(crgEvalxy2z(0, 0.0, 0.0, nullptr), 0);
}

// The binary cobblestone road: all cross sections read, placed at the origin with height 0,
// heights of a cobbled surface along its length.
TEST_F(CrgEval, BinaryCobblestoneRoad)
{
    loaded road(belgian_block());
    ASSERT_GT(road.id, 0);
    const crg_data_set *ds = crg_data_set_find(road.id);
    EXPECT_EQ(ds->nu, 1001);
    EXPECT_EQ(ds->nv, 341);
    EXPECT_NEAR(road.z(0.0, 0.0), 0.0, 1e-12);
    double low = INFINITY;
    double high = -INFINITY;
    for (double x = 0.0; x <= 10.0; x += 0.013) {
        for (double y = -1.7; y <= 1.7; y += 0.31) {
            const double z = road.z(x, y);
            ASSERT_TRUE(isfinite(z)) << x << ", " << y;
            low = std::min(low, z);
            high = std::max(high, z);
        }
    }
    EXPECT_GT(high - low, 0.01);
    EXPECT_LT(high - low, 0.5);
}

} // namespace
