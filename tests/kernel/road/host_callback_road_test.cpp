// The host callback road: batches, presets, failures and non-finite answers, and the stored pose.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/road/road_test_support.h"
#include "kernel/road/tnc_road_host.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// What the test host saw and how it answers.
struct test_host {
    // Gets one entry per call, so its length on entry doubles as the index of the current call.
    std::vector<size_t> batch_sizes;
    std::vector<double> times;
    // Indices start at 0, so the default -1 matches no call and the host answers normally.
    int fail_on_call = -1;      // call index that returns 0
    int nan_on_call = -1;       // call index that answers a NaN height
    bool write_nothing = false; // leave the presets as they are
    // Starts true and is only ever combined with &&, so a single wrong point in one call keeps it
    // false for the rest of the test.
    bool presets_seen = true;   // every call found (x, y, 0), 0 and (1, 1, 0)
    bool zeros_beyond = true;   // the buffers beyond the batch held zeros on the first call
};

// A host road: z = 0.01 x + 0.002 y^2, friction 0.9 - 0.01 x, 0.8, curvature 0.001 y.
int host_road(double time, size_t n, const double *xyz, double *height, double *properties, void *user_data)
{
    // The pointer that callback_init stored comes back here, so a road using this callback needs a
    // live test_host for as long as it is evaluated.
    test_host *host = static_cast<test_host *>(user_data);
    // Taken before the push, so the first call has index 0. A call that then fails is still
    // recorded, which lets a test count the attempts.
    const int call = static_cast<int>(host->batch_sizes.size());
    host->batch_sizes.push_back(n);
    host->times.push_back(time);
    for (size_t k = 0; k < n; ++k) {
        // Both arrays are interleaved in threes: point k has x, y, z at xyz[3k] onwards, and mu_x,
        // mu_y, curvature at properties[3k] onwards. The presets are checked before any answer is
        // written over them.
        host->presets_seen = host->presets_seen && xyz[3 * k + 2] == 0.0 && height[k] == 0.0 &&
                             properties[3 * k] == 1.0 && properties[3 * k + 1] == 1.0 && properties[3 * k + 2] == 0.0;
    }
    if (call == 0) {
        // Reads past n up to the batch size, which relies on the road handing over full-size
        // buffers however small the batch is. Only the first call is checked, since later ones may
        // find earlier answers there.
        for (size_t k = n; k < TNC_ROAD_SDK_BATCH_SIZE; ++k) {
            host->zeros_beyond = host->zeros_beyond && height[k] == 0.0 && xyz[3 * k] == 0.0 && properties[3 * k] == 0.0;
        }
    }
    if (call == host->fail_on_call) {
        return 0;
    }
    if (host->write_nothing) {
        return 1;
    }
    for (size_t k = 0; k < n; ++k) {
        const double x = xyz[3 * k];
        const double y = xyz[3 * k + 1];
        // On the chosen call just the height turns into NaN while friction and curvature stay
        // finite, so one bad kind of output has to be enough to reject the batch.
        height[k] = call == host->nan_on_call ? NAN : 0.01 * x + 0.002 * y * y;
        properties[3 * k] = 0.9 - 0.01 * x;
        properties[3 * k + 1] = 0.8;
        properties[3 * k + 2] = 0.001 * y;
    }
    return 1;
}

// The host is stored as user data and not copied, so it must outlive the road. Passing a null
// callback with limit 0 gives the configuration that answers from stored values; a null callback
// with a positive limit is refused.
tnc_road_init_data callback_init(test_host *host, size_t limit, tnc_external_road_callback callback = host_road)
{
    tnc_road_init_data init;
    std::memset(&init, 0, sizeof(init));
    init.host_callback.callback = callback;
    init.host_callback.user_data = host;
    init.host_callback.max_points_per_call = limit;
    return init;
}

// n points along a line
std::vector<tnc_road_contour_point> line_of_points(size_t n)
{
    // x rises by 0.01 and y falls by 0.003 per point, so neighbouring points get different answers
    // and a shifted batch would be noticed. Point 10, for example, is (0.1, 0.47).
    std::vector<std::pair<double, double>> xy;
    for (size_t i = 0; i < n; ++i) {
        xy.push_back({0.01 * static_cast<double>(i), 0.5 - 0.003 * static_cast<double>(i)});
    }
    return road_test::points_at(xy);
}

} // namespace

TEST(HostCallbackRoad, BatchesFollowTheLimitAndTheBufferSize)
{
    struct row {
        size_t limit, points;
        std::vector<size_t> batches;
    };
    // The batch is the smaller of the limit and the buffer size of 3000. A limit of 5000 over 7000
    // points therefore gives 3000, 3000 and 1000, while 1000 over 2500 gives 1000, 1000 and 500.
    // With no points the host is not called at all, yet the evaluation succeeds.
    const row table[] = {{1000, 2500, {1000, 1000, 500}}, {5000, 7000, {3000, 3000, 1000}}, {4, 4, {4}},
                         {1, 3, {1, 1, 1}}, {10, 0, {}}};
    for (const row &r : table) {
        test_host host;
        tnc_road_init_data init = callback_init(&host, r.limit);
        tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
        ASSERT_NE(road, nullptr);
        std::vector<tnc_road_contour_point> points = line_of_points(r.points);
        // The contour's time must reach the host unchanged in every batch, not just in the first.
        tnc_road_contour contour = road_test::contour_over(points, 2.5);
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
        EXPECT_EQ(host.batch_sizes, r.batches) << r.limit << " " << r.points;
        EXPECT_TRUE(host.presets_seen);
        EXPECT_TRUE(host.zeros_beyond);
        for (double t : host.times) {
            EXPECT_EQ(t, 2.5);
        }
        tnc_road_delete(road);
    }
}

TEST(HostCallbackRoad, PointLimitChangesNoAnswer)
{
    std::vector<tnc_road_contour_point> reference;
    // For 53 points these limits mean 53 calls, 8 calls (seven of 7 and one of 4) and a single
    // call.
    for (size_t limit : {1, 7, 3000}) {
        test_host host;
        tnc_road_init_data init = callback_init(&host, limit);
        tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
        ASSERT_NE(road, nullptr);
        std::vector<tnc_road_contour_point> points = line_of_points(53);
        tnc_road_contour contour = road_test::contour_over(points);
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
        // The first limit supplies the reference and is checked against the formulas. At point 10,
        // x = 0.1 and y = 0.47, so the height is 0.001 + 0.0004418 = 0.0014418 and mu_x is 0.899.
        if (reference.empty()) {
            reference = points;
            EXPECT_DOUBLE_EQ(points[10].height, 0.01 * 0.1 + 0.002 * 0.47 * 0.47);
            EXPECT_DOUBLE_EQ(points[10].mu_x, 0.9 - 0.001);
            EXPECT_EQ(points[10].mu_y, 0.8);
            EXPECT_DOUBLE_EQ(points[10].curvature, 0.00047);
        }
        // Must hold before the byte comparison, which reads as many bytes from the reference as
        // from the new points. Comparing bytes covers the coordinates too and allows no rounding
        // difference between batch sizes.
        ASSERT_EQ(points.size(), reference.size());
        EXPECT_EQ(0, std::memcmp(points.data(), reference.data(), points.size() * sizeof(points[0]))) << limit;
        tnc_road_delete(road);
    }
}

TEST(HostCallbackRoad, AFailingOrNonFiniteBatchFailsTheEvaluation)
{
    for (bool nan_answer : {false, true}) {
        FoundationLogCapture log;
        test_host host;
        (nan_answer ? host.nan_on_call : host.fail_on_call) = 1;
        // Six points in twos would take three calls. Call 1 goes wrong, so the third is never made
        // and the host sees exactly two.
        tnc_road_init_data init = callback_init(&host, 2);
        tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
        ASSERT_NE(road, nullptr);
        std::vector<tnc_road_contour_point> points = line_of_points(6);
        tnc_road_contour contour = road_test::contour_over(points);
        EXPECT_EQ(tnc_road_evaluate_road(road, &contour), -1);
        EXPECT_EQ(host.batch_sizes.size(), 2u);
        EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 1);
        // A refusal by the host and a non-finite answer carry different messages, but each ends
        // the evaluation with a single error.
        EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, nan_answer ? "The external road callback returned a non-finite "
                                                              "height, friction or curvature"
                                                            : "Error return from tnc_api external road evaluate call"),
                  1);
        // The first batch holds the host's answers; the failing and later ones what they held.
        EXPECT_EQ(points[1].mu_y, 0.8);
        // Points 2 to 5 keep the -77.0 they were created with. In the NaN case the host did write
        // finite friction for points 2 and 3, so an unchanged mu_x shows that a batch is checked
        // as a whole before any of it is copied back.
        for (size_t i = 2; i < points.size(); ++i) {
            EXPECT_EQ(points[i].height, -77.0) << i;
            EXPECT_EQ(points[i].mu_x, -77.0) << i;
        }
        tnc_road_delete(road);
    }
}

TEST(HostCallbackRoad, AHostThatWritesNothingLeavesThePresets)
{
    test_host host;
    // The host reports success without touching the buffers, so the road copies back its own
    // presets: height 0, friction 1 and curvature 0 replace the -77.0 in the points.
    host.write_nothing = true;
    tnc_road_init_data init = callback_init(&host, 3000);
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
    ASSERT_NE(road, nullptr);
    std::vector<tnc_road_contour_point> points = line_of_points(4);
    tnc_road_contour contour = road_test::contour_over(points);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    for (const tnc_road_contour_point &p : points) {
        EXPECT_EQ(p.height, 0.0);
        EXPECT_EQ(p.mu_x, 1.0);
        EXPECT_EQ(p.mu_y, 1.0);
        EXPECT_EQ(p.curvature, 0.0);
    }
    tnc_road_delete(road);
}

TEST(HostCallbackRoad, WithoutCallsTheStoredPoseFrictionAndCurvatureAnswer)
{
    tnc_road_init_data init = callback_init(nullptr, 0, nullptr); // the moving-road configuration
    tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
    ASSERT_NE(road, nullptr);
    std::vector<tnc_road_contour_point> one = road_test::points_at({{3.0, 4.0}});
    tnc_road_contour contour = road_test::contour_over(one);
    // At creation: zero pose, identity matrix, friction 1, curvature 0.
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    EXPECT_EQ(one[0].mu_x, 1.0);
    EXPECT_EQ(contour.transformation_matrix.m[4], 1.0);

    const TNC_VECTOR position{1.0, 2.0, 3.0};
    const TNC_VECTOR velocity{4.0, 5.0, 6.0};
    const TNC_VECTOR angular_velocity{7.0, 8.0, 9.0};
    TNC_MATRIX rotation;
    std::memset(&rotation, 0, sizeof(rotation));
    // A quarter turn about z. It is not symmetric, so a transposed copy would fail the byte
    // comparison below, which an identity matrix could not reveal.
    rotation.m[1] = -1.0;
    rotation.m[3] = 1.0;
    rotation.m[8] = 1.0;
    tnc_road_set_road_position(road, &position);
    tnc_road_set_road_velocity(road, &velocity);
    tnc_road_set_road_angular_velocity(road, &angular_velocity);
    tnc_road_set_transformation_matrix(road, &rotation);
    // Different values for the two directions expose a swap of mu_x and mu_y.
    tnc_road_set_friction(road, 0.8, 0.9);
    tnc_road_set_external_curvature(road, 0.01);
    EXPECT_EQ(tnc_road_evaluate_road(road, &contour), TNC_SUCCESS);
    EXPECT_EQ(one[0].height, 0.0);
    EXPECT_EQ(one[0].mu_x, 0.8);
    EXPECT_EQ(one[0].mu_y, 0.9);
    EXPECT_EQ(one[0].curvature, 0.01);
    // The three vectors share no value, so one component of each is enough to show that none was
    // mixed up with another.
    EXPECT_EQ(contour.road_position.z, 3.0);
    EXPECT_EQ(contour.road_velocity.x, 4.0);
    EXPECT_EQ(contour.road_angular_velocity.y, 8.0);
    EXPECT_EQ(0, std::memcmp(&contour.transformation_matrix, &rotation, sizeof(rotation)));

    // Any other number of points is left as it was.
    std::vector<tnc_road_contour_point> four = line_of_points(4);
    // The stored friction and curvature go to a contour of exactly one point. With four points the
    // evaluation still succeeds but writes no height, so the caller sees no error.
    tnc_road_contour four_contour = road_test::contour_over(four);
    EXPECT_EQ(tnc_road_evaluate_road(road, &four_contour), TNC_SUCCESS);
    for (const tnc_road_contour_point &p : four) {
        EXPECT_EQ(p.height, -77.0);
    }
    tnc_road_delete(road);
}

TEST(HostCallbackRoad, CreationRefusals)
{
    FoundationLogCapture log;
    // Three refusals follow, each with one error: no creation data given directly, none given
    // through the factory, and a null callback with a limit of 10. Only the last one logs the
    // callback message.
    EXPECT_EQ(tnc_road_sdk_create(nullptr), nullptr);
    EXPECT_EQ(tnc_road_create(nullptr, TNC_ROAD_TYPE_EXTERNAL_CALLBACK), nullptr);
    tnc_road_init_data init = callback_init(nullptr, 10, nullptr);
    EXPECT_EQ(tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK), nullptr);
    EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Input error : the external road callback is NULL"), 1);
    EXPECT_EQ(log.count_level(TNC_LOG_LEVEL_ERROR), 3);

    test_host host;
    init = callback_init(&host, 10);
    // n allocations succeed before one fails, so creation is stopped at its first, second, third
    // and fourth allocation in turn. If creation ever needs fewer than four, this bound has to
    // come down with it.
    for (long n = 0; n < 4; ++n) {
        tnc_memory_fail_after(n);
        tnc_road *road = tnc_road_create(&init, TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
        tnc_memory_fail_after(-1);
        EXPECT_EQ(road, nullptr) << n;
    }
}
