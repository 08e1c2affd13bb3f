// The OpenCRG road: heights, friction and curvature from up to three files, the registry that
// shares data sets between roads, message routing, and what a failed or full set-up leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/tnc_road_opencrg.h"
#include "opencrg/crg_api.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// The reader keeps its grids in single precision.
constexpr double k_grid_tolerance = 1e-6;

// The directory comes from the build as a macro, so the tests do not depend on the working
// directory.
std::string data_path(const std::string &name)
{
    return std::string(TNC_TEST_DATA_DIR) + "/" + name;
}

// up to three file paths => creation data for road type 2
tnc_road_init_data files_init(const std::string &height, const std::string &friction = "",
                              const std::string &curvature = "")
{
    // Zeroing first matters for the copies below: strncpy writes at most LENGTH - 1 characters, so
    // the last byte stays 0 and even a name that is cut short is terminated. Slots 0, 1 and 2 hold
    // height, friction and curvature, and an empty friction or curvature name means there is no
    // such file.
    tnc_road_init_data init;
    std::memset(&init, 0, sizeof(init));
    std::strncpy(init.road_files.file_names[0], height.c_str(), TNC_ROAD_FILE_NAME_LENGTH - 1);
    std::strncpy(init.road_files.file_names[1], friction.c_str(), TNC_ROAD_FILE_NAME_LENGTH - 1);
    std::strncpy(init.road_files.file_names[2], curvature.c_str(), TNC_ROAD_FILE_NAME_LENGTH - 1);
    init.road_files.tyre_side = 1;
    return init;
}

// => TNC_TRUE when no contact point of any data set is left (each found one is deleted)
bool no_contact_point_left()
{
    // Probes by deleting: a result of 0 means there was nothing under that number. This also
    // cleans up, so a leftover is reported once and does not reach the next check. It would take
    // the contact points of a live road as well, so call it only when none is alive.
    bool none = true;
    for (int cp = 0; cp < 256; ++cp) {
        // The delete stands left of && so that it runs for every number; the other way round, the
        // first find would end the clean-up.
        none = crgContactPointDelete(cp) == 0 && none;
    }
    return none;
}

// => TNC_TRUE when no data set is left loaded (each found one is released)
bool no_data_set_left()
{
    // Works like the contact point probe, with the same condition that no road is alive, since it
    // releases any data set it finds from 1 to 511.
    bool none = true;
    for (int id = 1; id < 512; ++id) {
        none = crgDataSetRelease(id) == 0 && none;
    }
    return none;
}

// Every test starts and ends with no OpenCRG road of the process alive.
class OpenCrgRoad : public ::testing::Test {
protected:
    // Skipping here, before the body runs, keeps every test of the fixture from asking for files
    // on disk in a build that serves them only from memory.
    void SetUp() override
    {
#if defined(TNC_FILE_TABLE)
        GTEST_SKIP() << "road files come only from the in-memory table in this build";
#endif
    }
    // Lives for the whole test, so counts add up over several creations until clear() is called.
    // The sharing test depends on this and the failure table clears it for each row.
    FoundationLogCapture log_;
};

} // namespace

TEST_F(OpenCrgRoad, HeightFrictionAndCurvatureFilesAnswerEveryPoint)
{
    tnc_road_init_data init = files_init(data_path("road_crg_plane.crg"), data_path("road_crg_friction.crg"),
                                         data_path("road_crg_curvature.crg"));
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(road, nullptr);
    // All four points lie inside the grid. At (2.5, 0.5) the height is 0.025 + 0.01 = 0.035 and
    // the friction 0.8 - 0.125 = 0.675.
    std::vector<tnc_road_contour_point> points =
        road_test::points_at({{0.0, 0.0}, {2.5, 0.5}, {1.0, -1.0}, {3.75, 0.25}});
    tnc_road_contour contour = road_test::contour_over(points);
    contour.road_velocity = TNC_VECTOR{1.0, 2.0, 3.0};
    contour.road_position = TNC_VECTOR{4.0, 5.0, 6.0};
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    for (const tnc_road_contour_point &p : points) {
        EXPECT_NEAR(p.height, 0.01 * p.x + 0.02 * p.y, k_grid_tolerance) << p.x << " " << p.y;
        EXPECT_NEAR(p.mu_x, 0.8 - 0.05 * p.x, k_grid_tolerance);
        // The file supplies one friction value for both directions, so these are equal exactly and
        // not just within the tolerance.
        EXPECT_EQ(p.mu_y, p.mu_x);
        EXPECT_NEAR(p.curvature, 0.002, k_grid_tolerance);
    }
    EXPECT_EQ(contour.road_velocity.x, 0.0);
    EXPECT_EQ(contour.road_position.x, 4.0);
    EXPECT_EQ(contour.transformation_matrix.m[0], 1.0);

    // The single-output slots fill their output only.
    std::vector<tnc_road_contour_point> one = road_test::points_at({{2.0, 0.0}});
    tnc_road_contour single = road_test::contour_over(one);
    // Unlike the flat road, each slot here writes its own output: friction is filled in while the
    // height keeps its -77.0. At x = 2 the friction is 0.8 - 0.1 = 0.7.
    EXPECT_EQ(tnc_road_evaluate_road_friction(road, &single), TNC_SUCCESS);
    EXPECT_EQ(one[0].height, -77.0);
    EXPECT_NEAR(one[0].mu_y, 0.7, k_grid_tolerance);
    EXPECT_EQ(tnc_road_evaluate_road_curvature_external(road, &single), TNC_SUCCESS);
    EXPECT_NEAR(one[0].curvature, 0.002, k_grid_tolerance);
    EXPECT_EQ(tnc_road_evaluate_road_height(road, &single), TNC_SUCCESS);
    EXPECT_NEAR(one[0].height, 0.02, k_grid_tolerance);
    // The vector only serves as an argument; what counts is that a setter call on a file road
    // reports success.
    EXPECT_EQ(tnc_road_set_road_velocity(road, &contour.road_position), TNC_SUCCESS);
    tnc_road_delete(road);
    EXPECT_EQ(log_.count_level(TNC_LOG_LEVEL_ERROR), 0);
}

TEST_F(OpenCrgRoad, AHeightFileAloneGivesUnitFrictionAndNoCurvature)
{
    tnc_road_init_data init = files_init(data_path("road_crg_plane.crg"));
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(road, nullptr);
    // The second point lies far past the end of the grid. Its height is held at the last row, 0.04
    // on this plane, instead of being extrapolated to 0.3.
    std::vector<tnc_road_contour_point> points = road_test::points_at({{1.0, 0.0}, {30.0, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    for (const tnc_road_contour_point &p : points) {
        EXPECT_EQ(p.mu_x, 1.0);
        EXPECT_EQ(p.mu_y, 1.0);
        EXPECT_EQ(p.curvature, 0.0);
    }
    EXPECT_NEAR(points[1].height, 0.04, k_grid_tolerance); // beyond the end: the last row
    tnc_road_delete(road);
}

TEST_F(OpenCrgRoad, RoadsShareTheirFilesWhileAnyIsAlive)
{
    // A scratch copy that is rewritten under the same name: only a fresh load sees the change.
    const std::string scratch = std::string(TNC_TEST_BINARY_DIR) + "/opencrg_shared_scratch.crg";
    std::stringstream original;
    original << std::ifstream(data_path("road_crg_level.crg")).rdbuf();
    std::string raised = original.str();
    // Both strings are 10 characters long, so the columns of the file keep their width. The search
    // resumes at the replaced spot, which no longer matches, so the loop moves on and ends.
    for (size_t at = raised.find("  0.015000"); at != std::string::npos; at = raised.find("  0.015000", at)) {
        raised.replace(at, 10, "  0.025000");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // road opens the file. The rewrite further down relies on the same thing.
    std::ofstream(scratch) << original.str();
    tnc_road_init_data init = files_init(scratch);
    // Asks for the height alone at (5, 0), where the original file gives 0.015 and the rewritten
    // one 0.025, so the result tells which version a road is using.
    auto height_of = [](tnc_road *road) {
        std::vector<tnc_road_contour_point> points = road_test::points_at({{5.0, 0.0}});
        tnc_road_contour contour = road_test::contour_over(points);
        EXPECT_EQ(tnc_road_evaluate_road_height(road, &contour), TNC_SUCCESS);
        return points[0].height;
    };
    tnc_road *first = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(log_.count(TNC_LOG_LEVEL_INFO, crgGetReleaseInfo()), 1);
    // Changes the file while the first road is alive. The second road asks for the same name and
    // must get the data already loaded, so it still answers 0.015 and the reader is not announced
    // again.
    std::ofstream(scratch) << raised;
    tnc_road *second = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(log_.count(TNC_LOG_LEVEL_INFO, crgGetReleaseInfo()), 1);
    EXPECT_NEAR(height_of(second), 0.015, k_grid_tolerance); // the registered data set
    // The second road still uses the shared data set, so deleting the road that loaded it must not
    // release it.
    tnc_road_delete(first);
    EXPECT_NEAR(height_of(second), 0.015, k_grid_tolerance);
    tnc_road_delete(second);
    EXPECT_TRUE(no_data_set_left());

    // After the last road the next creation announces the reader again and reloads the file.
    tnc_road *third = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(third, nullptr);
    // The log was not cleared, so 2 means one announcement for each time the process went from no
    // road to one.
    EXPECT_EQ(log_.count(TNC_LOG_LEVEL_INFO, crgGetReleaseInfo()), 2);
    EXPECT_NEAR(height_of(third), 0.025, k_grid_tolerance);
    tnc_road_delete(third);
    std::remove(scratch.c_str());
}

TEST_F(OpenCrgRoad, DataSetsBeyondTheRegistryAreReleasedByTheirRoad)
{
    // 50 roads on 50 different names of one file: 48 registered, 2 held by their roads alone.
    const std::string directory = std::string(TNC_TEST_DATA_DIR);
    std::vector<tnc_road *> roads;
    std::string name = directory;
    for (int i = 0; i < TNC_CRG_REGISTRY_SIZE + 2; ++i) {
        // Adds one more "/." per pass, giving "dir/.", "dir/./." and so on: the same directory
        // under a new spelling. The registry goes by the text of the name, so each road takes an
        // entry of its own. The 50 passes add 100 characters, and the result still has to fit the
        // file name field.
        name += "/.";
        tnc_road_init_data init = files_init(name + "/road_crg_plane.crg");
        roads.push_back(tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES));
        ASSERT_NE(roads.back(), nullptr) << i;
    }
    // The last road's data set goes with it, while the others stay.
    tnc_road_delete(roads.back());
    // Removes the deleted road from the list so that the loop below does not delete it twice.
    roads.pop_back();
    for (tnc_road *road : roads) {
        tnc_road_delete(road);
    }
    EXPECT_TRUE(no_data_set_left());
    EXPECT_TRUE(no_contact_point_left());
}

TEST_F(OpenCrgRoad, AFailedSetUpLeavesNoContactPoint)
{
    struct row {
        std::string height, friction, curvature;
        const char *error;
    };
    // The rows stop the set-up at different stages: while loading the height file, while loading
    // friction after the height succeeded, and while creating the contact point for curvature. The
    // later the stage, the more has to be undone.
    const row table[] = {
        {data_path("no_such_road.crg"), "", "", "Failed to load crg height file!"},
        {data_path("road_crg_plane.crg"), data_path("no_such_friction.crg"), "", "Unable to load CRG data set"},
        {data_path("road_crg_plane.crg"), "", data_path("rdf_plank.rdf"), "Unable to create CRG contact point"},
        {"", "", "", "Failed to load crg height file!"},
        // Upper case is not a road data file: it goes to the reader, which cannot read it.
        {data_path("rdf_plank.RDF"), "", "", "Failed to load crg height file!"},
    };
    for (const row &r : table) {
        log_.clear();
        tnc_road_init_data init = files_init(r.height, r.friction, r.curvature);
        EXPECT_EQ(tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES), nullptr) << r.height;
        EXPECT_EQ(log_.count(TNC_LOG_LEVEL_ERROR, r.error), 1) << r.height << " " << r.friction;
        EXPECT_EQ(log_.count(TNC_LOG_LEVEL_WARNING, "RDF roads are no longer officially supported in Pelmar/Tarnic. "
                                                    "The current functionality may be removed at any time without "
                                                    "notice."),
                  0);
        // Checked after every row, so a leftover is pinned on the set-up that caused it.
        EXPECT_TRUE(no_contact_point_left()) << r.height << " " << r.friction;
    }
    // The data sets of the failed set-ups stay registered until the last road of the process goes.
    tnc_road_init_data init = files_init(data_path("road_crg_plane.crg"));
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(road, nullptr);
    tnc_road_delete(road);
    EXPECT_TRUE(no_data_set_left());
}

TEST_F(OpenCrgRoad, AHoleInTheGridFailsTheQueryButEveryPointIsAnswered)
{
    tnc_road_init_data init = files_init(data_path("road_crg_hole.crg"));
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(road, nullptr);
    // Only the middle point falls into the hole. Its neighbours lie on the plane, with heights
    // 0.005 + 0.01 = 0.015 and 0.035 - 0.01 = 0.025. The correct third value shows that the loop
    // carries on after the failed point and reports -1 at the end.
    std::vector<tnc_road_contour_point> points = road_test::points_at({{0.5, 0.5}, {2.0, 0.0}, {3.5, -0.5}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), -1);
    EXPECT_NEAR(points[0].height, 0.015, k_grid_tolerance);
    // The height in the hole is only required to be finite, since the failed query gives no value
    // to compare with.
    EXPECT_TRUE(std::isfinite(points[1].height));
    EXPECT_NEAR(points[2].height, 0.025, k_grid_tolerance);
    for (const tnc_road_contour_point &p : points) {
        EXPECT_EQ(p.mu_x, 1.0);
    }
    tnc_road_delete(road);
}

TEST_F(OpenCrgRoad, ReaderMessagesArriveWithoutTheirNewlineAndStayUntouched)
{
    // An array and not a literal, because the callback takes a writable pointer and the test looks
    // afterwards for changes to the text.
    char text[] = "grid spacing is small\n";
    EXPECT_EQ(road_opencrg_logger_callback(CRG_MSG_LEVEL_WARNING, text), 0);
    EXPECT_EQ(log_.count(TNC_LOG_LEVEL_WARNING, "grid spacing is small"), 1);
    EXPECT_STREQ(text, "grid spacing is small\n"); // the reader's buffer is its own
    struct row {
        int crg_level;
        int level;
    };
    // Level 0, notice and info all arrive as info, and fatal is lowered to error. The message "m"
    // has no newline, so it also shows that only a newline is cut and not simply the last
    // character.
    const row table[] = {{0, TNC_LOG_LEVEL_INFO},        {CRG_MSG_LEVEL_FATAL, TNC_LOG_LEVEL_ERROR},
                         {CRG_MSG_LEVEL_NOTICE, TNC_LOG_LEVEL_INFO}, {CRG_MSG_LEVEL_INFO, TNC_LOG_LEVEL_INFO},
                         {CRG_MSG_LEVEL_DEBUG, TNC_LOG_LEVEL_DEBUG}};
    for (const row &r : table) {
        log_.clear();
        char message[] = "m";
        EXPECT_EQ(road_opencrg_logger_callback(r.crg_level, message), 0);
        EXPECT_EQ(log_.count(r.level, "m"), 1) << r.crg_level;
    }
    // A very long text and a null pointer must both be taken without trouble and still return 0.
    std::string long_text(3000, 'x');
    EXPECT_EQ(road_opencrg_logger_callback(CRG_MSG_LEVEL_WARNING, &long_text[0]), 0);
    EXPECT_EQ(long_text.size(), 3000u);
    EXPECT_EQ(road_opencrg_logger_callback(CRG_MSG_LEVEL_WARNING, nullptr), 0);
}

TEST_F(OpenCrgRoad, OutOfMemoryAtAnyAllocationFreesWhatWasTaken)
{
    tnc_road_init_data init = files_init(data_path("road_crg_plane.crg"), data_path("road_crg_friction.crg"));
    bool built = false;
    // Each pass lets one more allocation through, so every allocation of the set-up fails once
    // until a creation succeeds. The limit of 400 only keeps the loop finite; the check after it
    // makes sure that success was reached.
    for (long n = 0; n < 400 && !built; ++n) {
        tnc_memory_fail_after(n);
        tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
        tnc_memory_fail_after(-1);
        built = road != nullptr;
        // Probed only after a failed creation, because the probe would delete the contact points
        // of the road that was finally built.
        if (!built) {
            EXPECT_TRUE(no_contact_point_left()) << n;
        }
        // Null on every failed pass, which the delete accepts. On the last pass it removes the
        // only live road, and with it the data sets that the failed passes left registered, as the
        // final check expects.
        tnc_road_delete(road);
    }
    EXPECT_TRUE(built);
    EXPECT_TRUE(no_data_set_left());
}
