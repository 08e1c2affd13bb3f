// Road data files: a first name ending in ".rdf" builds a plank or polyline road from the file.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/tnc_road_opencrg.h"
#include "kernel/road/tnc_road_rdf.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Builds roads from data files through the general creation call and checks the evaluate function
// chosen, the heights answered and the messages logged. Each test fills a creation record with a
// file name, creates a road from it and, where one is built, evaluates single points before
// deleting it. The log capture has to exist before the creation call, because the warning below is
// logged while the road is being created. Unusable files, absent creation data and a failed
// allocation must each give a null road.
const char *const k_unsupported_warning = "RDF roads are no longer officially supported in Pelmar/Tarnic. The current "
                                          "functionality may be removed at any time without notice.";

// file of the test data, tyre side flag => creation data for road type 2
tnc_road_init_data files_init(const std::string &name, int tyre_side = 1)
{
    tnc_road_init_data init;
    // The zero fill also ends the file name: strncpy below writes at most
    // TNC_ROAD_FILE_NAME_LENGTH - 1 characters and adds no terminator when the path is longer.
    std::memset(&init, 0, sizeof(init));
    const std::string path = std::string(TNC_TEST_DATA_DIR) + "/" + name;
    std::strncpy(init.road_files.file_names[0], path.c_str(), TNC_ROAD_FILE_NAME_LENGTH - 1);
    init.road_files.tyre_side = tyre_side;
    return init;
}

// road, x => height at (x, 0)
double height_at(tnc_road *road, double x)
{
    std::vector<tnc_road_contour_point> points = road_test::points_at({{x, 0.0}});
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    return points[0].height;
}

} // namespace

TEST(RoadFiles, PlankAndPolylineFilesBuildTheirRoads)
{
    FoundationLogCapture log;
    tnc_road_init_data init = files_init("rdf_plank.rdf");
    tnc_road *plank = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
    ASSERT_NE(plank, nullptr);
    EXPECT_EQ(plank->evaluate, tnc_road_rdf_plank_evaluate);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_WARNING, k_unsupported_warning), 1);
    EXPECT_NEAR(height_at(plank, 5.25), 0.02, 1e-12); // on top of the plank
    EXPECT_EQ(height_at(plank, 4.0), 0.0);
    tnc_road_delete(plank);

    // The polyline file is in millimetres, with a 5 mm offset; the right-hand tyre reads the
    // third column.
    for (int side : {1, 2}) {
        init = files_init("rdf_polyline.rdf", side);
        tnc_road *polyline = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
        ASSERT_NE(polyline, nullptr);
        EXPECT_EQ(polyline->evaluate, tnc_road_rdf_polyline_evaluate);
        // Both expected values contain the 5 mm offset: 0.010 + 0.005 on the left side and 0.020 +
        // 0.005 on the right.
        EXPECT_NEAR(height_at(polyline, 1.0), side == 1 ? 0.015 : 0.025, 1e-15);
        // Here the profile adds nothing on either side, so the offset alone remains.
        EXPECT_NEAR(height_at(polyline, 9.0), 0.005, 1e-15);
        tnc_road_delete(polyline);
    }
}

TEST(RoadFiles, FilesThatCannotBuildARoadAreRefused)
{
    struct row {
        const char *file;
        const char *error; // nullptr: only the reader's own message
    };
    const row table[] = {
        {"road_polyline_empty_rows.rdf", "The XZ_DATA section of the road data file holds no rows"},
        {"road_polyline_falling_x.rdf", nullptr},
        {"broken_polyline_without_rows.rdf", nullptr},
        {"broken_zero_friction.rdf", nullptr},
        {"no_such_road.rdf", nullptr},
    };
    for (const row &r : table) {
        FoundationLogCapture log;
        tnc_road_init_data init = files_init(r.file);
        EXPECT_EQ(tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES), nullptr) << r.file;
        EXPECT_EQ(log.count(TNC_LOG_LEVEL_WARNING, k_unsupported_warning), 1) << r.file;
        // One message is the unsupported warning counted above, so a total of 2 demands at least
        // one that is specific to the file. Both levels are added up because a refusal may be
        // logged as either.
        EXPECT_GE(log.count_level(TNC_LOG_LEVEL_ERROR) + log.count_level(TNC_LOG_LEVEL_WARNING), 2) << r.file;
        if (r.error != nullptr) {
            EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, r.error), 1) << r.file;
        }
    }
}

TEST(RoadFiles, NoCreationDataIsRefused)
{
    FoundationLogCapture log;
    EXPECT_EQ(tnc_road_opencrg_create(nullptr), nullptr);
    EXPECT_EQ(tnc_road_create(nullptr, TNC_ROAD_TYPE_ROAD_FILES), nullptr);
    // One error from the direct call and one from the call through the general creation function.
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 2);
}

TEST(RoadFiles, OutOfMemoryAtAnyAllocationFreesEverything)
{
    FoundationLogCapture log;
    for (const char *file : {"rdf_plank.rdf", "rdf_polyline.rdf"}) {
        tnc_road_init_data init = files_init(file);
        bool built = false;
        // Each round refuses a later allocation, until n is large enough for the road to be built.
        // The bound of 200 ends the loop if that never happens, and the check after it then fails.
        for (long n = 0; n < 200 && !built; ++n) {
            tnc_memory_fail_after(n);
            tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_ROAD_FILES);
            tnc_memory_fail_after(-1);
            built = road != nullptr;
            // In the refused rounds road is null, so this delete must accept null.
            tnc_road_delete(road);
        }
        EXPECT_TRUE(built) << file;
    }
}
