// Where a road file's road lies, through the exported interface: without a modifier block the
// road starts at the origin heading along +x at height 0, whatever its header says; with a
// modifier block (an empty one, or one of a control file) it lies where that block puts it, and
// what the block leaves out (its height, say) stays as the header gives it;
// beside and past its edges the tyre meets the nearest edge's height. The control file of the
// interface reference (examples/road_placement.crg) places the cobblestone road as it says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "generic/tnc_file.h"
#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::data_file;
using api_test::read_output;
using api_test::step_output;
using api_test::wheel_state;

constexpr int k_normal = 33;
constexpr int k_road_height = 36;

// The plane road of the test data: z = 0.01 u + 0.02 v over u in [0, 4], v in [-1, 1].
double plane(double u, double v)
{
    return 0.01 * u + 0.02 * v;
}

class RoadPlacement : public ApiTest {
protected:
    void SetUp() override
    {
#if defined(TNC_FILE_TABLE)
        GTEST_SKIP() << "road files come only from the in-memory table in this build";
#endif
        ApiTest::SetUp();
    }
    void TearDown() override
    {
        unsetenv(TNC_RESOURCE_DIR_VARIABLE);
        ApiTest::TearDown();
    }

    // road file => an initialised tyre on it (smooth-road contact, steady state)
    tnc_api_tire *tire_on(const std::string &road_file)
    {
        tnc_api_tire *tire = make_tire();
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 21104));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, road_file.c_str(), nullptr));
        EXPECT_EQ(1, tnc_api_tire_init(tire));
        return tire;
    }

    // tyre, x, y, time => the outputs of an upright wheel standing at (x, y), 0.29 m above z
    step_output at(tnc_api_tire *tire, double x, double y, double z, double time)
    {
        wheel_state s;
        s.time = time;
        s.x = x;
        s.y = y;
        s.z = z + 0.29;
        EXPECT_EQ(1, step(tire, s)) << x << " " << y;
        return read_output(tire);
    }

    // name, text => a file of that name in the test's binary directory; its path
    static std::string write_file(const std::string &name, const std::string &text)
    {
        const std::string path = std::string(TNC_TEST_BINARY_DIR) + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
};

} // namespace

TEST_F(RoadPlacement, WithoutModifiersTheRoadStartsAtTheOrigin)
{
    // The header puts the road at (100, 50), heading +y, 1 m high: all of that is discarded.
    tnc_api_tire *tire = tire_on(data_file("road_crg_placed_header.crg"));
    const struct {
        double x, y, height; // the wheel centre over the road, and the road's height there
    } cases[] = {
        {2.0, 0.5, plane(2.0, 0.5)},     // on the road: u = x, v = y
        {0.5, -0.4, plane(0.5, -0.4)},   //
        {6.0, 0.0, plane(4.0, 0.0)},     // past the end: the last cross-section
        {-2.0, 0.0, plane(0.0, 0.0)},    // before the start: the first
        {2.0, 3.0, plane(2.0, 1.0)},     // beside the road: the outermost long section
        {100.0, 50.0, plane(4.0, 1.0)},  // where the header put the start: a corner, flat
    };
    double time = 0.0;
    for (const auto &c : cases) {
        const step_output out = at(tire, c.x, c.y, c.height, time += 0.01);
        EXPECT_NEAR(c.height, out.varinf[k_road_height], 1e-6) << c.x << " " << c.y;
    }
    EXPECT_EQ(0.0, at(tire, 100.0, 50.0, plane(4.0, 1.0), time += 0.01).varinf[k_normal]);
    EXPECT_EQ(0, count_lines(3, ""));
}

TEST_F(RoadPlacement, AModifierBlockPutsTheRoadWhereItSays)
{
    const std::string road = data_file("road_crg_placed_header.crg");
    // An empty block: the header's place, heading and height stand. Travel along +y: u = y - 50,
    // v = 100 - x (v points to the left of the travel).
    tnc_api_tire *as_written =
        tire_on(write_file("placed_as_written.crg", "$ROAD_CRG_FILE\n" + road + "\n$\n$ROAD_CRG_MODS\n$\n"));
    // A control file's own placement: the start at (10, -5), heading -x, 0.3 m high. Travel along
    // -x: u = 10 - x, v = -5 - y.
    tnc_api_tire *moved = tire_on(write_file(
        "placed_moved.crg", "$ROAD_CRG_FILE\n" + road +
                                "\n$\n$ROAD_CRG_MODS\nREFPOINT_X = 10\nREFPOINT_Y = -5\nREFPOINT_Z = 0.3\n"
                                "REFPOINT_PHI = 3.141592653589793\n$\n"));
    // The same block without REFPOINT_Z: moved and turned, but as high as the header puts it.
    tnc_api_tire *moved_not_lowered = tire_on(write_file(
        "placed_moved_not_lowered.crg", "$ROAD_CRG_FILE\n" + road +
                                            "\n$\n$ROAD_CRG_MODS\nREFPOINT_X = 10\nREFPOINT_Y = -5\n"
                                            "REFPOINT_PHI = 3.141592653589793\n$\n"));
    double time = 0.0;
    for (double u : {0.5, 2.0, 3.5}) {
        for (double v : {-0.6, 0.0, 0.7}) {
            time += 0.01;
            EXPECT_NEAR(1.0 + plane(u, v), at(as_written, 100.0 - v, 50.0 + u, 1.0, time).varinf[k_road_height], 1e-6)
                << u << " " << v;
            EXPECT_NEAR(0.3 + plane(u, v), at(moved, 10.0 - u, -5.0 - v, 0.3, time).varinf[k_road_height], 1e-6)
                << u << " " << v;
            EXPECT_NEAR(1.0 + plane(u, v),
                        at(moved_not_lowered, 10.0 - u, -5.0 - v, 1.0, time).varinf[k_road_height], 1e-6)
                << u << " " << v;
        }
    }
    // The normal tilts with the road's slopes, turned with its heading: up the road along u and v.
    const step_output out = at(as_written, 99.5, 52.0, 1.0, time += 0.01);
    EXPECT_NEAR(0.02, out.varinf[k_normal], 1e-4);      // rising along v, which points to -x
    EXPECT_NEAR(-0.01, out.varinf[k_normal + 1], 1e-4); // rising along u, which points to +y
    EXPECT_EQ(0, count_lines(3, ""));
}

TEST_F(RoadPlacement, TheReferencesControlFilePlacesTheCobblestoneRoad)
{
    // The control file names its road relatively: found under the resource directory.
    setenv(TNC_RESOURCE_DIR_VARIABLE, data_file("crg/crg-bin").c_str(), 1);
    tnc_api_tire *placed = tire_on(std::string(TNC_SOURCE_DIR) + "/examples/road_placement.crg");
    tnc_api_tire *unmoved = tire_on(data_file("crg/crg-bin/belgian_block.crg"));
    // The unmoved road starts at the origin heading +x; the placed one at (100, 20) heading +y,
    // 0.5 m higher. The same point of the road: (s, t) unmoved is (100 - t, 20 + s) placed.
    double time = 0.0;
    for (double s : {0.4, 2.5, 5.0, 9.0}) {
        for (double t : {-0.8, 0.0, 0.3}) {
            time += 0.01;
            const step_output a = at(unmoved, s, t, 0.0, time);
            const step_output b = at(placed, 100.0 - t, 20.0 + s, 0.5, time);
            EXPECT_NEAR(a.varinf[k_road_height] + 0.5, b.varinf[k_road_height], 1e-6) << s << " " << t;
            EXPECT_NEAR(-a.varinf[k_normal + 1], b.varinf[k_normal], 1e-6) << s << " " << t;
            EXPECT_NEAR(a.varinf[k_normal], b.varinf[k_normal + 1], 1e-6) << s << " " << t;
        }
    }
}
